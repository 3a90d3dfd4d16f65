[SceneElement+]
{
	SE00 = SceneElement\WorldMap\Island08.se
}
[Earth]
{
	Mesh00 = WorldMap\Tile08.x
}
