#pragma once
// The settings of the outside services and of their local stand-ins, read from
// data/services.json when the game scene is built. A broken file stops the game before
// the main menu with one line naming the file and the place, like every designer table.
#include <string>
#include <vector>

namespace Korvane {

class DataNode;

struct StoreCatalogueEntry {
    std::string StoreID;  // the identifier the packs name (GooglePlayGamesProductID)
    std::string Title;    // the store's title of the product
    std::string Price;    // the store's price text
};

struct ServiceSettings {
    static constexpr const char* kFileName = "services.json";

    struct AnalyticsSettings {
        bool Available = true;                   // the stand-in's dependency check answer
        std::string FileName = "analytics.jsonl";  // in the data folder
    } Analytics;

    struct AdsSettings {
        std::string InterstitialUnitID = "local-interstitial";
        std::string RewardedUnitID = "local-rewarded";
        std::string Keyword = "game";
        float LoadSeconds = 1.5f;       // the stand-in's simulated load, real time
        int CloseAfterSeconds = 3;      // the card's countdown before its close button
    } Ads;

    struct ReviewSettings {
        int PeriodDays = 30;  // the stand-in shows its card at most once in this many days
    } Review;

    struct StoreSettings {
        std::string LedgerFileName = "store.db";  // in the data folder
        std::vector<StoreCatalogueEntry> Products;
    } Store;

    std::string StoreListingLink;

    static ServiceSettings Read(const DataNode& root);
    // data/services.json of the designer data folder; throws a DataError when broken.
    static ServiceSettings Load();

    // The settings the scene was built with (defaults until a scene has loaded them).
    static const ServiceSettings& Current();
    static void SetCurrent(ServiceSettings settings);
};

}  // namespace Korvane
