/*
 * Names the A/B tests; each member's spelling must equal its test's Name in the data.
 */
#pragma once
namespace Modules::Utility::ABTestSystem
{
	enum class ABTestType
	{
		WaterFillSpeed,
	};
}
