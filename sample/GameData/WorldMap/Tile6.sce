[SceneElement+]
{
	SE00 = SceneElement\WorldMap\Island06.se
}
[Earth]
{
	Mesh00 = WorldMap\Tile06.x
}
