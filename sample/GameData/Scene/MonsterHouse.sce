[Earth]
{
	Mesh00 = MonsterHouse\Floor.x
}
[LightMan]
{
	AmbientLight_Red = 110
	AmbientLight_Green = 100
	AmbientLight_Blue = 120
	bFogEnable = 1
	dwFogColor = 0xFF503868
	fFogStartValue = -10.000000
	fFogEndValue = 60.000000
	[LightBulb0]
	{
		bEnable = 1
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.900000
		fDiffuseBlue = 0.950000
		fLightYaw = -0.785398
		fLightPitch = 0.785398
	}
	[LightBulb1]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.900000
		fDiffuseBlue = 0.950000
		fLightYaw = -0.785398
		fLightPitch = 0.785398
	}
	[LightBulb2]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.900000
		fDiffuseBlue = 0.950000
		fLightYaw = -0.785398
		fLightPitch = 0.785398
	}
	[LightBulb3]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.900000
		fDiffuseBlue = 0.950000
		fLightYaw = -0.785398
		fLightPitch = 0.785398
	}
	[LightBulb4]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.900000
		fDiffuseBlue = 0.950000
		fLightYaw = -0.785398
		fLightPitch = 0.785398
	}
	[LightBulb5]
	{
		bEnable = 0
		dwLightType = 2
		fDiffuseRed = 1.000000
		fDiffuseGreen = 0.900000
		fDiffuseBlue = 0.950000
		fLightYaw = -0.785398
		fLightPitch = 0.785398
	}
}
