/*
 * Shows the saved coin and gem balances in short form and pays amounts into them. The save data
 * holds the balances and the counter keeps no copy, so a change made elsewhere appears at the next
 * Refresh.
 */
#include "ui/CurrencyUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "korvel/core/GameObject.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "korvel/ui/UiAnimator.h"
#include "save/Var.h"

namespace dashvale {

std::string CurrencyUI::ShortAmount(double amount) {
    // The game's one use of the short format: at most one decimal, no space, the suffix in the text's size.
    static const char* const SUFFIXES[] = {"", "K", "M", "B", "T"};
    constexpr int LAST_GROUP = 4;
    const double value = std::isfinite(amount) ? std::max(0.0, amount) : 0.0;
    // The group counts thousands: 12345 has a log10 of about 4.09, so 4 / 3 gives group 1 and the
    // text 12.3K. Amounts past the last suffix stay in T, so 1e15 reads 1000T.
    const int group = value >= 1000.0 ? std::min(static_cast<int>(std::floor(std::log10(value))) / 3, LAST_GROUP) : 0;
    const double scaled = value / std::pow(1000.0, group);
    // The decimal appears only for scaled values below 100: 1000 reads 1.0K, but 123456 reads
    // 123K.
    const int decimals = (value <= 100.0 || scaled >= 100.0) ? 0 : 1;
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.*f", decimals, scaled);
    return std::string(digits) + SUFFIXES[group];
}

void CurrencyUI::Refresh() {
    if (coinsText) coinsText->text = ShortAmount(Var::gameSaveData.GetCurrency(CurrencyType::Coins));
    if (gemsText) gemsText->text = ShortAmount(Var::gameSaveData.GetCurrency(CurrencyType::Gems));
}

korvel::GameObject* CurrencyUI::GemsRow() const {
    if (korvel::GameObject* row = gemsRow.Get()) return row;
    // Hiding the text's own object leaves any separate pill or icon in place, so gemsRow is
    // preferred.
    return gemsText ? gemsText->gameObject() : nullptr;
}

void CurrencyUI::ShowGems() {
    if (korvel::GameObject* row = GemsRow()) row->SetActive(true);
}

void CurrencyUI::HideGems() {
    if (korvel::GameObject* row = GemsRow()) row->SetActive(false);
}

bool CurrencyUI::GemsActive() const {
    const korvel::GameObject* row = GemsRow();
    return row && row->activeSelf();
}

// Provisional (shop): the amount arrives at once, without the flight.
void CurrencyUI::PlayCurrencyAnimation(CurrencyType currencyType, int value, korvel::Transform*, bool, float,
                                       bool saveValue) {
    // With a value of 0 nothing is paid or written, yet the texts are redrawn, which shows
    // fractions added beforehand.
    if (saveValue && value > 0) {
        Var::gameSaveData.AddCurrency(currencyType, value);
        Var::gameSaveData.Save();
    }
    Refresh();
}
// End of provisional.

void CurrencyUI::VisitReferences(korvel::ReferenceVisitor& visit) {
    // The base reports its references first; a new Ref member needs its own line here.
    Component::VisitReferences(visit);
    visit(animator);
    visit(coinsText);
    visit(gemsText);
    visit(gemsRow);
    visit(coinIconTransform);
    visit(gemIconTransform);
}

}  // namespace dashvale
