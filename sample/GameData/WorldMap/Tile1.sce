[SceneElement+]
{
	SE00 = SceneElement\WorldMap\Island01.se
}
[Earth]
{
	Mesh00 = WorldMap\Tile01.x
}

[LightMan]
{
	AmbientLight_Red = 96
	AmbientLight_Green = 96
	AmbientLight_Blue = 110
	bFogEnable = 1
	dwFogColor = 0xFF8098B0
	fFogStartValue = 60.000000
	fFogEndValue = 200.000000
	[LightBulb0]
	{
		bEnable = 1
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.950000
		fDiffuseBlue = 0.850000
		fLightYaw = -0.785398
		fLightPitch = 0.785398
	}
	[LightBulb1]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.950000
		fDiffuseBlue = 0.850000
		fLightYaw = -0.785398
		fLightPitch = 0.785398
	}
	[LightBulb2]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.950000
		fDiffuseBlue = 0.850000
		fLightYaw = -0.785398
		fLightPitch = 0.785398
	}
	[LightBulb3]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.950000
		fDiffuseBlue = 0.850000
		fLightYaw = -0.785398
		fLightPitch = 0.785398
	}
	[LightBulb4]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.950000
		fDiffuseBlue = 0.850000
		fLightYaw = -0.785398
		fLightPitch = 0.785398
	}
	[LightBulb5]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.950000
		fDiffuseBlue = 0.850000
		fLightYaw = -0.785398
		fLightPitch = 0.785398
	}
}
