[SceneElement+]
{
	SE00 = SceneElement\WorldMap\Island02.se
}
[Earth]
{
	Mesh00 = WorldMap\Tile02.x
}
