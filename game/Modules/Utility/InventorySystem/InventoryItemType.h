/*
 * Item types count up from 0, so a type's number can index per-type tables.
 */
#pragma once
namespace Modules::Utility::InventorySystem
{
	enum class InventoryItemType
	{
		test,
	};
}
