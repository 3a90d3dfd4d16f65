[SceneElement+]
{
	SE00 = SceneElement\WorldMap\Island03.se
}
[Earth]
{
	Mesh00 = WorldMap\Tile03.x
}
