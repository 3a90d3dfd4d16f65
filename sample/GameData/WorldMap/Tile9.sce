[SceneElement+]
{
	SE00 = SceneElement\WorldMap\Island09.se
}
[Earth]
{
	Mesh00 = WorldMap\Tile09.x
}
