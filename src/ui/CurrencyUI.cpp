#include "ui/CurrencyUI.h"

#include <algorithm>

#include "catalogue/ResourceManager.h"
#include "game/GameLogic.h"
#include "game/The.h"
#include "korvel/core/GameObject.h"
#include "korvel/core/Time.h"
#include "korvel/core/Transform.h"
#include "korvel/math/NumberFormat.h"
#include "korvel/ui/RectTransform.h"
#include "korvel/ui/Text.h"
#include "save/Var.h"

namespace dashvale {
namespace {

std::size_t Slot(CurrencyType currencyType) { return currencyType == CurrencyType::Gems ? 1 : 0; }

void SetUniformScale(korvel::Transform& transform, float scale) {
    transform.SetLocalScale(korvel::Vector3(scale, scale, transform.localScale().z));
}

}  // namespace

void CurrencyUI::Refresh() {
    if (coinsText) coinsText->text = korvel::math::GetNumberWithSuffix(Var::gameSaveData.GetCurrency(CurrencyType::Coins));
    if (gemsText) gemsText->text = korvel::math::GetNumberWithSuffix(Var::gameSaveData.GetCurrency(CurrencyType::Gems));
}

korvel::GameObject* CurrencyUI::GemsRow() const {
    if (korvel::GameObject* row = gemsRow.Get()) return row;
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
    return row && row->activeInHierarchy();
}

CurrencyUI::CurrencyAnimationData CurrencyUI::GetCurrencyAnimationData(CurrencyType currencyType) const {
    const ResourceManager* resources = The::resources.Get();
    const ResourceManager::Templates* templates = resources ? &resources->templates : nullptr;
    if (currencyType == CurrencyType::Gems) {
        return {templates ? templates->UIGem.Get() : nullptr, gemIconTransform.Get()};
    }
    return {templates ? templates->UICoin.Get() : nullptr, coinIconTransform.Get()};
}

korvel::Text* CurrencyUI::Label(CurrencyType currencyType) const {
    return currencyType == CurrencyType::Gems ? gemsText.Get() : coinsText.Get();
}

void CurrencyUI::CurrencyPop(CurrencyType currencyType, float amount) {
    korvel::Text* label = Label(currencyType);
    korvel::Coroutine& running = pops_[Slot(currencyType)];
    StopCoroutine(running);
    if (!label || !isActiveAndEnabled()) return;
    const float target = std::clamp(label->transform()->localScale().x + amount * POP_SCALE_PER_UNIT, 1.0f, POP_MAX_SCALE);
    running = StartCoroutine(PopSequence(korvel::Ref<korvel::Text>(label), target));
}

korvel::Routine CurrencyUI::PopSequence(korvel::Ref<korvel::Text> label, float target) {
    // Out to the target, then, if that is bigger than the rest size, back to it, each over POP_SECONDS.
    for (const float goal : {target, 1.0f}) {
        if (!label) co_return;
        const float from = label->transform()->localScale().x;
        if (from == goal) continue;
        for (float t = 0.0f; t < 1.0f;) {
            co_await korvel::NextFrame{};
            if (!label) co_return;
            t = std::min(1.0f, t + korvel::Time::deltaTime / POP_SECONDS);
            SetUniformScale(*label->transform(), korvel::math::Lerp(from, goal, t));
        }
    }
}

void CurrencyUI::FixedUpdate() {
    if (soundCooldown > 0.0f) soundCooldown -= korvel::Time::fixedDeltaTime;
}

void CurrencyUI::OnDisable() {
    // Its pops stop with it; a counter that comes back must not come back stretched.
    for (korvel::Text* label : {coinsText.Get(), gemsText.Get()}) {
        if (label) SetUniformScale(*label->transform(), 1.0f);
    }
}

korvel::Component& CurrencyUI::RoutineHost() {
    GameLogic* gameLogic = The::gameLogic.Get();
    if (gameLogic && gameLogic->isActiveAndEnabled()) return *gameLogic;
    return *this;
}

void CurrencyUI::VisitReferences(korvel::ReferenceVisitor& visit) {
    Component::VisitReferences(visit);
    visit(animator);
    visit(coinsText);
    visit(gemsText);
    visit(gemsRow);
    visit(coinIconTransform);
    visit(gemIconTransform);
}

}  // namespace dashvale
