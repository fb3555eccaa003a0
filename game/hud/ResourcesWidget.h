#pragma once
// Shows one named resource and counts its changes visibly (a m_valueInterpSpeed-th of the way
// every m_valueDelay seconds, at least 1). The resource must be registered with the resources
// manager before the widget is shown.
//
// From data: {"type": "ResourcesWidget", "m_currentValue": "@gemText", "m_resource": "gems"}
#include <cstdint>
#include <string>

#include "engine/scene/TypeRegistry.h"
#include "game/hud/CounterWidget.h"

namespace engine {
class Text;
}

namespace TBGameplay {

/// A resource counter.
class ResourcesWidget : public CounterWidget {
public:
    /// Designer fields and the methods data may call by name.
    static void Reflect(engine::TypeBuilder<ResourcesWidget>& t);

    /// The manager's change event: only this widget's resource counts.
    void HandleResourceChanged(const std::string& resource, int64_t newAmmount);
    /// Shows the resource's amount at once.
    void Init();

    void Awake();
    void OnDestroy();

    engine::Ref<engine::Text> m_currentValue;
    std::string m_resource;
    std::string m_resourcePrefix;
    std::string m_resourceSuffix;
    int32_t m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;

protected:
    void Show(int64_t shown) override;
    int32_t StepDivisor() const override { return m_valueInterpSpeed; }
    float StepDelay() const override { return m_valueDelay; }

private:
    uint64_t m_subscription = 0;
};

}  // namespace TBGameplay
