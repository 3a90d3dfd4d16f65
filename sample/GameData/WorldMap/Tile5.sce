[SceneElement+]
{
	SE00 = SceneElement\WorldMap\Island05.se
}
[Earth]
{
	Mesh00 = WorldMap\Tile05.x
	Mesh01 = WorldMap\OpenSea.x
}
