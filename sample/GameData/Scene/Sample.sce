[SceneElement+]
{
	SE00 = SceneElement\Sample\Props.se
}
[Earth]
{
	Mesh00 = Sway.x
}
[LightMan]
{
	AmbientLight_Red = 48
	AmbientLight_Green = 56
	AmbientLight_Blue = 80
	bFogEnable = 1
	dwFogColor = 0xFF182848
	fFogStartValue = -8.000000
	fFogEndValue = 12.000000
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
[Floorer+]
{
	dwWidth = 4
	dwLength = 3
	[Floor000]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 1
		dwThrough_EAST = 1
		dwThrough_NORTH = 1
		dwThrough_WEST = 1
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor001]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 1
		dwThrough_EAST = 1
		dwThrough_NORTH = 1
		dwThrough_WEST = 1
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor002]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 1
		dwThrough_EAST = 1
		dwThrough_NORTH = 1
		dwThrough_WEST = 1
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor003]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 1
		dwThrough_EAST = 1
		dwThrough_NORTH = 1
		dwThrough_WEST = 1
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor004]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 1
		dwThrough_EAST = 1
		dwThrough_NORTH = 1
		dwThrough_WEST = 1
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor005]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 1
		dwThrough_EAST = 1
		dwThrough_NORTH = 1
		dwThrough_WEST = 1
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor006]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 1
		dwThrough_EAST = 1
		dwThrough_NORTH = 1
		dwThrough_WEST = 1
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor007]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 1
		dwThrough_EAST = 1
		dwThrough_NORTH = 1
		dwThrough_WEST = 1
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor008]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 1
		dwThrough_EAST = 1
		dwThrough_NORTH = 1
		dwThrough_WEST = 1
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor009]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 1
		dwThrough_EAST = 1
		dwThrough_NORTH = 1
		dwThrough_WEST = 1
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor010]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 1
		dwThrough_EAST = 1
		dwThrough_NORTH = 1
		dwThrough_WEST = 1
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor011]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 1
		dwThrough_EAST = 1
		dwThrough_NORTH = 1
		dwThrough_WEST = 1
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
}
