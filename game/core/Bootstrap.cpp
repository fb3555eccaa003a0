/*
 * Starts the services in a fixed order from Awake, hands them to the Umbrella hub, then switches
 * on the objects that waited for them. The save data manager comes first because the use
 * statistics are initialised with it, and the core group precedes audio and haptics. Plain
 * services are held by shared pointers, while those that are components live on persistent objects
 * and are held by engine references. Start, the application messages and OnDestroy act only on the
 * instance that Awake claimed.
 */
#include "game/core/Bootstrap.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferencesStore.h"
#include "game/core/AppDelegateLoudspeaker.h"
#include "game/core/CoreEvents.h"
#include "game/core/CoreUI.h"
#include "game/core/CoreUIInterface.h"
#include "game/core/Debugger.h"
#include "game/core/DeviceSettingsManager.h"
#include "game/core/LocalPushNotification.h"
#include "game/core/NetworkSettingsManager.h"
#include "game/core/Permission.h"
#include "game/core/UseStatsManager.h"
#include "game/services/SharedSystems.h"
#include "game/services/Umbrella.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/haptics/HapticsManager.h"
#include "game/services/savedata/SaveDataInterface.h"
#include "game/services/savedata/SaveDataManager.h"

namespace TBCore {

using engine::GameObject;
using engine::SceneManager;
using Events::CoreEvents;

void Bootstrap::Reflect(engine::TypeBuilder<Bootstrap>& t) {
    ENGINE_FIELD(t, m_coreUIInterface);
    ENGINE_FIELD(t, m_saveDataInterface);
    ENGINE_FIELD(t, m_audioInterface);
    ENGINE_FIELD(t, m_sceneExecutionOrder);
}

TBHaptics::Haptics::HapticsManager* Bootstrap::GetHapticsManager() const {
    return m_hapticsManager.Get();
}
DeviceSettingsManager* Bootstrap::GetDeviceSettingsManager() const {
    return m_deviceSettingsManager.Get();
}

void Bootstrap::Awake() {
    // This test comes before the claim and any start-up, so a second bootstrap creates no service
    // and leaves s_instance pointing at the first. The return matters as much as the Destroy:
    // without it the duplicate would go on to replace the hub's accesses.
    if (Bootstrap* live = s_instance.Get(); live && live != this) {
        engine::Engine::Destroy(GetGameObject());
        return;
    }
    s_instance = engine::Ref<Bootstrap>(this);
    SceneManager::DontDestroyOnLoad(GetGameObject());

    InitialiseDebugging();
    InitialiseCore();
    InitialiseAudio();
    InitialiseHaptics();
    // Runs last, since code on these objects may ask for a service as soon as it is switched on.
    // An empty entry is skipped and the rest keep their order.
    for (const engine::Ref<GameObject>& waiting : m_sceneExecutionOrder) {
        if (GameObject* go = waiting.Get())
            go->SetActive(true);
    }
}

void Bootstrap::InitialiseDebugging() {
    const auto& names = SharedSystems::Names();
    Debugger::Initialise(std::vector<std::string>(names.begin(), names.end()));
}

// When the bootstrap has no parent, besideBootstrap makes no difference and the new object stays
// where it was created.
GameObject* Bootstrap::CreateServiceObject(const char* name, bool besideBootstrap) {
    GameObject* go = GameObject::Create(name);
    SceneManager::DontDestroyOnLoad(go);
    engine::Transform* parent = GetTransform()->Parent();
    if (besideBootstrap && parent)
        go->GetTransform()->SetParent(parent, false);
    return go;
}

void Bootstrap::InitialiseCore() {
    m_saveDataManager = std::make_shared<SaveDataManager>();
    m_saveDataManager->Initialise(m_saveDataInterface.Get());
    // The statistics receive a raw pointer to the save data manager, so that manager must be
    // created first and must outlive their use of it.
    m_useStatsManager = std::make_shared<Stats::UseStatsManager>();
    m_useStatsManager->Initialise(m_saveDataManager.get());

    GameObject* loudspeakerObject = CreateServiceObject("AppDelegateLoudspeaker", false);
    auto* loudspeaker = loudspeakerObject->AddComponent<AppDelegateLoudspeaker>();
    m_appDelegateLoudspeaker = engine::Ref<AppDelegateLoudspeaker>(loudspeaker);
    loudspeaker->SetReadyForMessages();
    // The handler is a static function, so the process-wide list holds no pointer to this object.
    // The id is kept for OnDestroy to unsubscribe with.
    m_memoryWarningHandler =
        AppDelegateLoudspeaker::ReceivedMemoryWarning.Subscribe(&Bootstrap::HandleMemoryWarning);

    GameObject* deviceObject = CreateServiceObject("DeviceSettingsManager", true);
    m_deviceSettingsManager =
        engine::Ref<DeviceSettingsManager>(deviceObject->AddComponent<DeviceSettingsManager>());

    m_localPushNotification = std::make_shared<LocalPushNotification>();
    m_coreUI = std::make_shared<CoreUI>();
    m_coreUI->Initialise(m_coreUIInterface.Get());
    m_networkSettingsManager = std::make_shared<NetworkSettingsManager>();
    m_networkSettingsManager->Initialise(m_coreUIInterface.Get(),
                                         std::make_unique<NetworkSettings>());

    // The hub shares ownership of the plain services, but gets the device manager as a bare
    // pointer because its game object owns it. Every argument must therefore be set by now.
    Umbrella::Instance().InitialiseCoreUmbrella(
        m_saveDataManager, m_useStatsManager, m_deviceSettingsManager.Get(),
        m_localPushNotification, m_coreUI, m_networkSettingsManager);
}

void Bootstrap::InitialiseAudio() {
    m_audioManager = std::make_shared<TBAudio::AudioManager>();
    m_audioManager->Initialise(m_audioInterface.Get());
    Umbrella::Instance().InitialiseAudioUmbrella(m_audioManager);
}

void Bootstrap::InitialiseHaptics() {
    GameObject* hapticsObject = CreateServiceObject("Haptics", true);
    auto* haptics = hapticsObject->AddComponent<TBHaptics::Haptics::HapticsManager>();
    // The raw pointer is used only during this start-up; later callers go through the reference in
    // GetHapticsManager.
    m_hapticsManager = engine::Ref<TBHaptics::Haptics::HapticsManager>(haptics);
    haptics->Initialise();
    Umbrella::Instance().InitialiseHapticsUmbrella(haptics);
}

void Bootstrap::HandleMemoryWarning() {
    // Nothing is cached beyond what live objects reference, so there is nothing more to drop.
    engine::Log::Info("low-memory warning received", "Bootstrap");
}

void Bootstrap::Start() {
    if (s_instance.Get() != this)
        return;
    DeviceSettingsManager* device = m_deviceSettingsManager.Get();
    // Returning here because permission is already held leaves the key unset, so the question can
    // still come on a later launch if the permission is gone by then.
    if (engine::PlayerPrefs::GetInt(KEY_PERMISSIONS_ASKED, 0) != 0 || !device ||
        device->HasStoragePermission())
        return;
    // Recorded before the request, so a refusal still counts as asked. For example, a stored 0
    // becomes 1 here, and the next launch returns at the test above.
    engine::PlayerPrefs::SetInt(KEY_PERMISSIONS_ASKED, 1);
    if (!Permission::HasUserAuthorizedPermission(Permission::EXTERNAL_STORAGE_WRITE))
        Permission::RequestUserPermission(Permission::EXTERNAL_STORAGE_WRITE);
}

void Bootstrap::OnApplicationPause(bool paused) {
    if (s_instance.Get() != this)
        return;
    CoreEvents::SendHighPriorityOnApplicationPause(paused);
    // The statistics go before the save data they were initialised with, so anything they write
    // there on pause is in place when the save data takes its turn.
    if (m_useStatsManager)
        m_useStatsManager->DoOnApplicationPause(paused);
    if (m_saveDataManager)
        m_saveDataManager->DoOnApplicationPause(paused);
    if (m_localPushNotification)
        m_localPushNotification->DoOnApplicationPause(paused);
    CoreEvents::SendLowPriorityOnApplicationPause(paused);
}

void Bootstrap::OnApplicationQuit() {
    // A duplicate that Awake turned away must not send the quit round a second time.
    if (s_instance.Get() != this)
        return;
    CoreEvents::SendHighPriorityOnApplicationQuit();
    if (m_saveDataManager)
        m_saveDataManager->DoOnApplicationQuit();
    CoreEvents::SendLowPriorityOnApplicationQuit();
}

void Bootstrap::OnDestroy() {
    // A duplicate being destroyed must leave the hub alone, as clearing it would take the services
    // from the live bootstrap.
    if (s_instance.Get() != this)
        return;
    // If the handler lists were already emptied by a reset, this id matches nothing and the call
    // has no effect.
    AppDelegateLoudspeaker::ReceivedMemoryWarning.Unsubscribe(m_memoryWarningHandler);
    Umbrella::Instance().Clear();
}

}  // namespace TBCore

ENGINE_REGISTER_COMPONENT_NAMED(TBCore::Bootstrap, Bootstrap);
