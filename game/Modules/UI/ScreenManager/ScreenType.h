/*
 * Lists the pop-up screens; member names also serve as template names.
 */
#pragma once
namespace Modules::UI::ScreenManager
{
	enum class ScreenType
	{
		SuccessScreen,
		FailScreen,
		DefaultInfoScreen,
		DefaultSettingsScreen,
		LevelLoadErrorScreen,
	};
}
