/*
 * Shows one resource's amount as text. Init reads the current amount from the manager, while later
 * changes arrive by event and go through HandleResourceChanged to SetValue; the flag passed there
 * tells the two cases apart. Show does the final formatting, with the prefix, grouped digits and
 * suffix.
 */
#include "game/hud/ResourcesWidget.h"

#include "engine/core/Log.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Text.h"
#include "game/hud/CounterText.h"
#include "game/progression/ResourcesManager.h"

namespace TBGameplay {

void ResourcesWidget::Reflect(engine::TypeBuilder<ResourcesWidget>& t) {
    ENGINE_FIELD(t, m_currentValue);
    ENGINE_FIELD(t, m_resource);
    ENGINE_FIELD(t, m_resourcePrefix);
    ENGINE_FIELD(t, m_resourceSuffix);
    ENGINE_FIELD(t, m_valueInterpSpeed);
    ENGINE_FIELD(t, m_valueDelay);
    t.Method("Init", &ResourcesWidget::Init);
}

// The event carries changes of other resources too, so the name is compared before the value is
// taken.
void ResourcesWidget::HandleResourceChanged(const std::string& resource, int64_t newAmmount) {
    if (resource == m_resource)
        SetValue(newAmmount, true);
}

void ResourcesWidget::Init() {
    if (ResourcesManager* resources = ResourcesManager::Instance()) {
        m_value = resources->GetResource(m_resource);
        SetValue(m_value, false);
    }
}

void ResourcesWidget::Show(int64_t shown) {
    if (engine::Text* text = m_currentValue.Get())
        text->SetText(m_resourcePrefix + CounterText::Grouped(shown) + m_resourceSuffix);
}

void ResourcesWidget::Awake() {
    // This only warns: the field keeps its value, and StepDivisor still returns it unchanged.
    if (m_valueInterpSpeed < 1)
        engine::Log::Warning("m_valueInterpSpeed must be at least 1; the count jumps", Name());
    engine::Ref<ResourcesWidget> self(this);
    m_subscription = ResourcesManager::ResourceValueChanged.Subscribe(
        [self](const std::string& resource, int64_t amount) {
            if (ResourcesWidget* widget = self.Get())
                widget->HandleResourceChanged(resource, amount);
        });
    Init();
}

void ResourcesWidget::OnDestroy() {
    ResourcesManager::ResourceValueChanged.Unsubscribe(m_subscription);
}

}  // namespace TBGameplay

ENGINE_REGISTER_COMPONENT_NAMED(TBGameplay::ResourcesWidget, ResourcesWidget);
