[SceneElement+]
{
	SE00 = SceneElement\WorldMap\Island04.se
}
[Earth]
{
	Mesh00 = WorldMap\Tile04.x
}
