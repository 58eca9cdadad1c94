/*
 * Turns each completed sign-in into a remote fetch, and the fetched answer into the decision
 * whether to open the update panel. The Authenticated event leads to Initialize, which hooks the
 * backend's fetch-completed event and asks for a fetch; the answer comes back through
 * ApplyRemoteSettings. The bus subscription follows enable and disable, while the backend handler
 * stays on until the object is destroyed or the backend changes.
 */
#include "game/services/online/RemoteConfigManager.h"

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "game/core/events/EventManager.h"
#include "game/services/online/OnlineBackend.h"
#include "game/services/online/OnlineManager.h"
#include "game/services/online/VersionNumber.h"

namespace Korvane {

RemoteConfigManager::RemoteConfigManager() : _updateKey("GameVersion") {}

void RemoteConfigManager::OnEnable() {
    EventManager::OnAuthenticationAction.Add(this, &RemoteConfigManager::OnAuthenticationAction);
}

void RemoteConfigManager::OnDisable() {
    EventManager::OnAuthenticationAction.Remove(this, &RemoteConfigManager::OnAuthenticationAction);
}

void RemoteConfigManager::OnDestroy() { RemoveHandler(); }

void RemoteConfigManager::RemoveHandler() {
    // The backend outlives the scene (OnlineManager::SetBackend's rule) unless it was
    // taken away first.
    if (_handlerOn && _handlerOn == OnlineManager::Backend()) _handlerOn->ConfigFetchCompleted.Remove(_handlerToken);
    _handlerOn = nullptr;
}

void RemoteConfigManager::OnAuthenticationAction(AuthenticationStatus status) {
    if (status == AuthenticationStatus::Authenticated) Initialize();
}

void RemoteConfigManager::Initialize() {
    OnlineBackend* backend = OnlineManager::Backend();
    if (!backend) return;
    // The handler goes on once; each sign-in asks for one more fetch.
    if (_handlerOn != backend) {
        RemoveHandler();
        // The handler holds a Ref instead of a raw pointer, so an answer that arrives after this
        // object is gone is dropped by the null check.
        eng::Ref<RemoteConfigManager> self(this);
        _handlerToken = backend->ConfigFetchCompleted.Add([self](const RemoteConfigResponse& response) {
            if (RemoteConfigManager* m = self.Get()) m->ApplyRemoteSettings(response);
        });
        _handlerOn = backend;
    }
    [[maybe_unused]] UserAttribute user;
    [[maybe_unused]] AppAttribute app;
    // Asked for only once the handler is on, so even an answer given during this call is received.
    backend->FetchConfigs();
}

void RemoteConfigManager::ApplyRemoteSettings(const RemoteConfigResponse& response) {
    if (response.RequestOrigin != ConfigOrigin::Remote) return;
    if (!response.HasKey(_updateKey)) return;
    const std::string published = response.GetString(_updateKey);
    // The game's own version is always a version; a number that does not read as one
    // counts as 0.
    std::string local(eng::Application::Version());
    if (!VersionNumber::IsVersion(local)) local = "0";
    const std::optional<int> order = VersionNumber::Compare(local, published);
    if (!order) {
        eng::Log::Warning("The published \"" + _updateKey + "\" is not a version number: " + published.substr(0, 40));
        return;
    }
    // With "1.9" here and "1.10" published the order is -1 and the notice opens; an equal or newer
    // game gives 0 or 1 and shows nothing.
    if (*order < 0) ShowUpdatePopup();
}

void RemoteConfigManager::ShowUpdatePopup() {
    eng::Log::Info("Update is available.");
    Open();
}

void RemoteConfigManager::OpenStore() { eng::Application::OpenURL(StoreListingUrl); }

}  // namespace Korvane
