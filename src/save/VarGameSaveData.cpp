/*
 * Saves, loads and resets the game record and keeps its currency balances; replacing and migrating
 * act on the shared `gameSaveData`, and the version stamp set by a save is what tells the
 * migration to stand aside.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "save/Var.h"

namespace dashvale {

Var::GameSaveData::GameSaveData() : SaveData(FILE_NAME) {}

void Var::GameSaveData::Save() {
    saveVersion = SAVE_VERSION;
    SaveData::Save();
}

void Var::GameSaveData::Load() {
    SaveData::Load();
    ProcessSaveVersion();
    // Must follow the migration: this call saves, which stamps SAVE_VERSION, and
    // ProcessSaveVersion would then take an old save for a current one.
    AddDefaultsSkinToList();
}

void Var::GameSaveData::Reset() {
    gameSaveData = GameSaveData();
    gameSaveData.Save();
    ProcessSaveVersion();
}

void Var::GameSaveData::UseDefaultsKeepingFile() {
    gameSaveData = GameSaveData();
    // Set after the assignment, which would otherwise put back the new record's false.
    gameSaveData.keepFile = true;
}

double Var::GameSaveData::AddCurrency(CurrencyType currencyType, double amount) {
    for (Currency& balance : currency) {
        if (balance.currencyType == currencyType) {
            balance = Currency(currencyType, balance.amount + amount);
            return balance.amount;
        }
    }
    currency.emplace_back(currencyType, amount);
    return amount;
}

double Var::GameSaveData::GetCurrency(CurrencyType currencyType) {
    for (const Currency& balance : currency) {
        if (balance.currencyType != currencyType) continue;
        // Balances are shown and compared in single precision. Beyond the float range the narrowing is
        // undefined, so such a balance reads as the largest float instead.
        constexpr double largest = std::numeric_limits<float>::max();
        const double bounded = std::isnan(balance.amount) ? 0.0 : std::clamp(balance.amount, -largest, largest);
        // The floor comes after the narrowing, so 12.99999999 becomes 13.0f and reads as 13.
        return std::floor(static_cast<float>(bounded));
    }
    currency.emplace_back(currencyType, 0.0);
    return 0.0;
}

}  // namespace dashvale
