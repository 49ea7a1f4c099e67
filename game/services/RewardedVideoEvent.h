/*
 * Keeps the outcomes of rewarded and interstitial ads apart, and names each rewarded placement
 * once so that callers share a constant instead of repeating a literal.
 */
#pragma once
// Results of ad requests, and the rewarded-video placements the screens ask for.

namespace AdsManagement {

enum class RewardedVideoEvent { Closed = 0, Rewarded = 1, Failed = 2 };
// The numbers don't match RewardedVideoEvent: Failed is 1 here and 2 there, so never cast between
// the two.
enum class InterstitialEvent { Closed = 0, Failed = 1 };

namespace Placement {
// These point to string literals, which live for the whole run; compare their contents, as ==
// compares addresses.
inline constexpr const char* GamePanelFireRateMult = "RV_GamePanel_FireRateMult";
inline constexpr const char* GamePanelAutoClick = "RV_GamePanel_AutoClick";
inline constexpr const char* GamePanelMoneyMult = "RV_GamePanel_MoneyMult";
inline constexpr const char* UpgradePopupGameUpgrade = "RV_UpgradePopup_GameUpgrade";
inline constexpr const char* FreeUpgrade = "RV_FreeUpgrade";
inline constexpr const char* WinPanelGaugeMultiplyReward = "RV_WinPanel_GaugeMultiplyReward";
inline constexpr const char* LosePopUpRetry = "RV_LosePopUp_Retry";
inline constexpr const char* ShopPanelUnlockItem = "RV_ShopPanel_UnlockItem";
inline constexpr const char* ShopPanelFreeMoney = "RV_ShopPanel_FreeMoney";
inline constexpr const char* OfflineEarningPopupDoubleOfflineEarnings = "RV_OfflineEarningPopup_DoubleOfflineEarnings";
} // namespace Placement

} // namespace AdsManagement
