[SceneElement+]
{
	SE00 = SceneElement\WorldMap\Island07.se
}
[Earth]
{
	Mesh00 = WorldMap\Tile07.x
}
