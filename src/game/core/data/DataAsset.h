#pragma once
// Base of the designer data assets (the profile, the item, mission, upgrade, event and
// store-pack tables and their rows). An asset is a plain object made from its data
// file; it listens on the event bus while it is enabled, which is from the moment the
// game scene has loaded it until the scene unloads it.
//
// A derived asset subscribes its handlers in OnEnable and removes the same handlers in
// OnDisable; its destructor calls Disable(), so an asset never outlives its listeners.
namespace Korvane {

class DataAsset {
public:
    DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;
    virtual ~DataAsset() = default;

    // Subscribe and unsubscribe; each does nothing when the asset is already in that state.
    void Enable() {
        if (_enabled) return;
        _enabled = true;
        OnEnable();
    }
    void Disable() {
        if (!_enabled) return;
        _enabled = false;
        OnDisable();
    }
    bool IsEnabled() const { return _enabled; }

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    bool _enabled = false;
};

}  // namespace Korvane
