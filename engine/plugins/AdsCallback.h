#pragma once

#include <string>

namespace engine {

class AdsListener;

// One listener callback of the ads plug-in, kept until it is delivered.
struct AdsCallback {
    enum class Kind {
        Received,
        FailedToReceive,
        WillPresent,
        DidPresent,
        DidDismiss,
        WillDismiss,
        WillLeaveApp,
        Reward,
        FailedToPresent,
    };

    // What a rewarded unit pays when nothing else is said.
    static constexpr const char* kRewardName = "reward";
    static constexpr const char* kRewardCurrency = "coins";

    Kind kind = Kind::Received;
    std::string unit;
    std::string reason;  // the two failures
    std::string rewardName = kRewardName;
    std::string currency = kRewardCurrency;
    double amount = 0;

    static AdsCallback of(Kind kind, const std::string& unit);
    static AdsCallback failure(Kind kind, const std::string& unit, const std::string& reason);
    static AdsCallback reward(const std::string& unit, double amount);

    void deliverTo(AdsListener& listener) const;
};

}  // namespace engine
