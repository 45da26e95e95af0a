/*
 * Changes currency balances in the save data: adding, removing and the coin and gem shorthands all
 * end in ModifyCurrency, which then refreshes the counter if the UI has one.
 */
#include "game/GameLogic.h"
#include "game/The.h"
#include "save/Var.h"
#include "ui/GameUI.h"

namespace dashvale {

void GameLogic::ModifyCurrency(CurrencyType currencyType, double amount, bool, bool saveGame) {
    Var::gameSaveData.AddCurrency(currencyType, amount);
    if (const GameUI* gameUI = The::gameUI.Get(); gameUI && gameUI->currency) gameUI->currency->Refresh();
    if (saveGame) Var::gameSaveData.Save();
}

void GameLogic::AddCurrency(CurrencyType currencyType, double amount, bool, bool saveGame) {
    ModifyCurrency(currencyType, amount, false, saveGame);
}

void GameLogic::RemoveCurrency(CurrencyType currencyType, double amount, bool, bool saveGame) {
    // Takes a positive amount and negates it: removing 50 adds -50.
    ModifyCurrency(currencyType, -amount, false, saveGame);
}

// Both shorthands save at once; a negative amount takes away.
void GameLogic::ModifyCoins(double amount) { ModifyCurrency(CurrencyType::Coins, amount, false, true); }

void GameLogic::ModifyGems(double amount) { ModifyCurrency(CurrencyType::Gems, amount, false, true); }

}  // namespace dashvale
