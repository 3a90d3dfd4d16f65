[SceneElement+]
{
	SE00 = SceneElement\Battle\Ground.se
}
[LightMan]
{
	AmbientLight_Red = 64
	AmbientLight_Green = 64
	AmbientLight_Blue = 80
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
	dwWidth = 8
	dwLength = 8
	[Floor000]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor001]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor002]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor003]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor004]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 1
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.500000 0.500000 0.500000 0.500000 0.500000 
	}
	[Floor005]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 1
		vec = 1.000000 1.000000 1.000000 1.000000 1.000000 
	}
	[Floor006]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 1.000000 1.000000 1.000000 1.000000 1.000000 
	}
	[Floor007]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 1.000000 1.000000 1.000000 1.000000 1.000000 
	}
	[Floor008]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor009]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor010]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor011]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor012]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 1
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.500000 0.500000 0.500000 0.500000 0.500000 
	}
	[Floor013]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 1
		vec = 1.000000 1.000000 1.000000 1.000000 1.000000 
	}
	[Floor014]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 1.000000 1.000000 1.000000 1.000000 1.000000 
	}
	[Floor015]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 1.000000 1.000000 1.000000 1.000000 1.000000 
	}
	[Floor016]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor017]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor018]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor019]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor020]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 1
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.500000 0.500000 0.500000 0.500000 0.500000 
	}
	[Floor021]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 1
		vec = 1.000000 1.000000 1.000000 1.000000 1.000000 
	}
	[Floor022]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 1.000000 1.000000 1.000000 1.000000 1.000000 
	}
	[Floor023]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 1.000000 1.000000 1.000000 1.000000 1.000000 
	}
	[Floor024]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor025]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor026]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 2
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor027]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 2
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor028]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor029]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor030]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor031]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor032]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor033]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor034]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 2
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor035]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 2
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor036]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor037]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor038]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor039]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor040]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor041]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor042]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor043]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor044]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor045]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor046]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor047]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor048]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor049]
	{
		dwPropertyID = 14
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor050]
	{
		dwPropertyID = 14
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor051]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor052]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor053]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor054]
	{
		dwPropertyID = 24
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor055]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor056]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor057]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor058]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor059]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor060]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor061]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor062]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
	[Floor063]
	{
		dwPropertyID = 1
		dwThrough_SOUTH = 0
		dwThrough_EAST = 0
		dwThrough_NORTH = 0
		dwThrough_WEST = 0
		vec = 0.000000 0.000000 0.000000 0.000000 0.000000 
	}
}
