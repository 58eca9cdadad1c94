#pragma once
// The update notice. After each completed sign-in it fetches the remote configuration
// and compares the version published under "GameVersion" with the game's own; when the
// published one is higher it logs "Update is available." and opens itself (a panel
// registered as RemoteConfig), whose button opens the game's store listing.
//
// Versions are dotted numbers compared part by part ("1.10" is above "1.9"); a published
// value that is not a version is ignored with a warning. Only a freshly fetched (remote)
// configuration counts; a default or cached one is ignored.
#include <string>

#include "game/core/data/AuthenticationStatus.h"
#include "game/core/ui/Panel.h"

namespace Korvane {

class OnlineBackend;
struct RemoteConfigResponse;

class RemoteConfigManager : public UI::Panel {
public:
    struct UserAttribute {};
    struct AppAttribute {};

    RemoteConfigManager();

    // The store listing opened by the notice's button (a setting).
    std::string StoreListingUrl = "https://korvane.example/store";

    // Bound to the notice's button.
    void OpenStore();

    // The fetch-completed handler: compares the versions.
    void ApplyRemoteSettings(const RemoteConfigResponse& response);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnAuthenticationAction(AuthenticationStatus status);
    void Initialize();
    void ShowUpdatePopup();
    void RemoveHandler();

    std::string _updateKey;
    OnlineBackend* _handlerOn = nullptr;
    int _handlerToken = 0;
};

}  // namespace Korvane
