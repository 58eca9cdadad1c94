/*
 * Turns the parsed settings table into a ServiceSettings value and keeps one such value for the
 * whole process. Load passes the file's root to Read, which starts from the struct's defaults and
 * overwrites what the table provides. Neither changes the shared value: the result has to go
 * through SetCurrent before Current returns it.
 */
#include "game/services/ServiceSettings.h"

#include "game/core/data/DataLoader.h"

namespace Korvane {
namespace {

// The static is built on first use, so it is ready whichever code asks first.
ServiceSettings& CurrentSettings() {
    static ServiceSettings settings;
    return settings;
}

}  // namespace

ServiceSettings ServiceSettings::Read(const DataNode& root) {
    // A new setting has to be added to this list as well as read below; the nested tables keep
    // lists of their own.
    root.AllowOnly({"Analytics", "Ads", "Review", "Store", "StoreListingLink"});
    ServiceSettings out;
    if (auto analytics = root.Find("Analytics")) {
        analytics->AllowOnly({"Available", "FileName"});
        // The field's present value is passed as the fallback, so a missing key leaves the default
        // in place.
        out.Analytics.Available = analytics->Bool("Available", out.Analytics.Available);
        out.Analytics.FileName = analytics->String("FileName", out.Analytics.FileName);
    }
    if (auto ads = root.Find("Ads")) {
        ads->AllowOnly({"InterstitialUnitID", "RewardedUnitID", "Keyword", "LoadSeconds", "CloseAfterSeconds"});
        out.Ads.InterstitialUnitID = ads->String("InterstitialUnitID", out.Ads.InterstitialUnitID);
        out.Ads.RewardedUnitID = ads->String("RewardedUnitID", out.Ads.RewardedUnitID);
        out.Ads.Keyword = ads->String("Keyword", out.Ads.Keyword);
        out.Ads.LoadSeconds = ads->Float("LoadSeconds", out.Ads.LoadSeconds);
        if (out.Ads.LoadSeconds < 0.f) (*ads)["LoadSeconds"].Fail("must not be negative");
        out.Ads.CloseAfterSeconds = ads->Int("CloseAfterSeconds", out.Ads.CloseAfterSeconds);
        // Zero is accepted and means no countdown before the close button.
        if (out.Ads.CloseAfterSeconds < 0) (*ads)["CloseAfterSeconds"].Fail("must not be negative");
    }
    if (auto review = root.Find("Review")) {
        review->AllowOnly({"PeriodDays"});
        out.Review.PeriodDays = review->Int("PeriodDays", out.Review.PeriodDays);
        if (out.Review.PeriodDays < 0) (*review)["PeriodDays"].Fail("must not be negative");
    }
    if (auto store = root.Find("Store")) {
        store->AllowOnly({"LedgerFileName", "Products"});
        out.Store.LedgerFileName = store->String("LedgerFileName", out.Store.LedgerFileName);
        if (auto products = store->Find("Products"))
            for (const DataNode& row : products->Elements()) {
                row.AllowOnly({"StoreID", "Title", "Price"});
                // The braces fill StoreCatalogueEntry by position, so this order must match its
                // fields.
                out.Store.Products.push_back({row["StoreID"].String(), row["Title"].String(), row["Price"].String()});
            }
    }
    out.StoreListingLink = root.String("StoreListingLink", "");
    return out;
}

ServiceSettings ServiceSettings::Load() { return Read(DataLoader::Load(kFileName)); }

const ServiceSettings& ServiceSettings::Current() { return CurrentSettings(); }

// The value is replaced in place, so a reference taken earlier from Current stays valid and sees
// the new settings.
void ServiceSettings::SetCurrent(ServiceSettings settings) { CurrentSettings() = std::move(settings); }

}  // namespace Korvane
