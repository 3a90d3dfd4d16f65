[SceneElement+]
{
	SE00 = SceneElement\Town\Village.se
}
[Earth]
{
	Mesh00 = Sway.x
}
[LightMan]
{
	AmbientLight_Red = 90
	AmbientLight_Green = 90
	AmbientLight_Blue = 100
	bFogEnable = 1
	dwFogColor = 0xFF4C7458
	fFogStartValue = -8.000000
	fFogEndValue = 40.000000
	[LightBulb0]
	{
		bEnable = 1
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.950000
		fDiffuseBlue = 0.850000
		fLightYaw = -0.785398
		fLightPitch = 0.523599
	}
	[LightBulb1]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.950000
		fDiffuseBlue = 0.850000
		fLightYaw = -0.785398
		fLightPitch = 0.523599
	}
	[LightBulb2]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.950000
		fDiffuseBlue = 0.850000
		fLightYaw = -0.785398
		fLightPitch = 0.523599
	}
	[LightBulb3]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.950000
		fDiffuseBlue = 0.850000
		fLightYaw = -0.785398
		fLightPitch = 0.523599
	}
	[LightBulb4]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.950000
		fDiffuseBlue = 0.850000
		fLightYaw = -0.785398
		fLightPitch = 0.523599
	}
	[LightBulb5]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.950000
		fDiffuseBlue = 0.850000
		fLightYaw = -0.785398
		fLightPitch = 0.523599
	}
}
