/*
 * Identifies the onboarding steps, with values following position: FirstTap is 0, FirstStageWon 2.
 */
#pragma once
namespace Modules::Analytics::AnalyticsManager::FTUE
{
	enum class AnalyticsFTUEType
	{
		FirstTap,
		FirstMatch,
		FirstStageWon,
	};
}
