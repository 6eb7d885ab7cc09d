/*
 * Paces interstitials and shares, and keeps settings in the user store that two downloads can
 * later refresh. The scenes' ticks reach update, which advances two clocks; an ad or share request
 * compares its clock with a minimum spacing and resets it when the request goes through. The
 * constructor fills the store on a first run, before a caller can hold the manager. A download
 * marks itself loaded only on a 200 reply, so a failed one can be asked for again.
 */
#include "services/MivoManager.h"

#include <cstring>
#include <vector>

#include "base/Log.h"
#include "data/Constants.h"
#include "image/SpriteFrame.h"
#include "image/Texture2D.h"
#include "network/HttpClient.h"
#include "network/HttpRequest.h"
#include "network/HttpResponse.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "services/AdsEvents.h"
#include "services/GameSettings.h"
#include "services/GameUtils.h"
#include "services/MivoManagerStateProvider.h"

using namespace engine;

namespace {

const char* const kRequestTag = "GET test1";
const char* const kGameInfoFile = "temp.plist";
constexpr long kHttpOk = 200;

// Text up to the first zero byte, if there is one.
std::string bodyText(HttpResponse* response) {
    // The data need not end in a zero, so the scan is bounded by its size: the five bytes "ab",
    // zero, "cd" give "ab", while five bytes without a zero are all kept.
    const std::vector<char>& data = response->getResponseDataConst();
    if (data.empty()) return "";
    const char* begin = data.data();
    const size_t length = strnlen(begin, data.size());
    return std::string(begin, begin + length);
}

void sendGet(const std::string& url, HttpRequest::ResponseCallback callback) {
    HttpRequest* request = HttpRequest::create();
    request->setRequestType(HttpRequest::Type::GET);
    request->setUrl(url);
    request->setTag(kRequestTag);
    request->setResponseCallback(std::move(callback));
    HttpClient::getInstance()->send(request);
}

}  // namespace

MivoManager* MivoManager::getInstance() {
    static MivoManager* instance = [] {
        MivoManager* manager = new MivoManager();
        manager->init();
        // The provider's collector calls getInstance itself, so it must not run before this
        // initialiser returns: entering a static's initialiser again from within it is undefined.
        MivoManagerStateProvider::install();
        return manager;
    }();
    return instance;
}

MivoManager::MivoManager() { writeFirstRunSettings(); }

MivoManager::~MivoManager() = default;

void MivoManager::writeFirstRunSettings() {
    UserDefault* store = UserDefault::getInstance();
    // The publisher key doubles as the first-run mark. Once it holds text nothing below is written
    // again, so downloaded values and changed settings survive a restart.
    if (!store->getStringForKey("GMPlayPubKey").empty()) return;
    store->setBoolForKey("GMSoundOn", true);
    // An empty query here would make every launch a first run again.
    store->setStringForKey("GMPlayPubKey", GameSettings::getNonEmpty(GameSettings::kPublisherPlayQuery));
    store->setStringForKey("GMAppstorePubKey", GameSettings::get(GameSettings::kPublisherAppStoreName));
    store->setStringForKey("fanpageNameKey", GameSettings::get(GameSettings::kFanpageName));
    store->setStringForKey("fanpageIDKey", GameSettings::get(GameSettings::kFanpageId));
    store->setBoolForKey("usingFullMode", false);
    store->setBoolForKey("GMUsingAdmobVideo", true);
    store->flush();
}

void MivoManager::update(float dt) {
    // Several scenes may tick this one object in the same frame. With two users and a dt of 0.016,
    // each call adds 0.008 and the frame still totals 0.016. With no user or one, dt is taken
    // whole, which also avoids a division by zero. The base class receives the divided value too.
    if (timer_users_ >= 2) dt /= static_cast<float>(timer_users_);
    ads_timer_ += dt;
    share_timer_ += dt;
    GameManager::update(dt);
}

void MivoManager::stopTimer() {
    // A stop without a matching start leaves the count at 0, so it cannot cancel a later start.
    if (timer_users_ > 0) --timer_users_;
}

bool MivoManager::checkAppIstalled(const std::string& androidLink, const std::string& iosLink) {
    // The base class is named explicitly here and in the other forwarding methods; a plain call
    // would reach this override again and never end.
    return GameManager::checkAppIstalled(androidLink, iosLink);
}

void MivoManager::showAppTrackingTransparencey() { GameManager::showAppTrackingTransparencey(); }

// --- ads pacing ---

void MivoManager::showInterstial(const std::string& placement) {
    const double spacing = UserDefault::getInstance()->getDoubleForKey("adsDuaration", kDefaultAdsDuration);
    // The clock starts at 0, so the first ad waits as well, and at exactly the spacing it is still
    // too early. Availability is asked only once the time has passed. A refused request leaves the
    // clock running: if no ad is ready at 50 seconds, the next request can succeed as soon as one
    // is.
    if (ads_timer_ > spacing && GameManager::isInterstitalAvailable()) {
        ads_timer_ = 0;
        GameManager::showInterstial(placement);
        return;
    }
    AdsEvents::dispatch(EVENT_ADMOB_INTERSTITIAL, "0");
}

// --- platform actions ---

void MivoManager::openAppOnStore(const std::string& link, const std::string& other) {
    GameManager::openAppOnPlayStore(link, other);
}

void MivoManager::openAppOnAppStore(const std::string& other, const std::string& appId) {
    GameManager::openAppOnAppStore(other, appId);
}

void MivoManager::openAppOnPlayStore(const std::string& link, const std::string& other) {
    GameManager::openAppOnPlayStore(link, other);
}

void MivoManager::openWebsite() { Device::openURL(GameSettings::get(GameSettings::kPublisherWebsite)); }

bool MivoManager::takeShareSlot() {
    // Shares and album saves use this one clock. After a share, a save 2 seconds later is dropped
    // and one at 3.5 seconds passes. A dropped request does not restart the wait.
    if (share_timer_ <= kShareDebounceSeconds) return false;
    share_timer_ = 0;
    return true;
}

void MivoManager::shareSocial(const std::string& link) {
    if (takeShareSlot()) GameManager::shareSocial(link);
}

bool MivoManager::saveToAlbum(const std::string& file, const std::string& album) {
    if (!takeShareSlot()) return false;
    GameManager::saveToAlbum(file, album);
    return true;
}

// --- remote files ---

void MivoManager::getGameInfo() {
    // The flag is set by the reply, not here, so a second call made before the reply arrives sends
    // a second request.
    if (game_info_loaded_) return;
    // The callback holds a plain pointer to the manager, which stays valid because the manager is
    // never freed.
    sendGet(GameSettings::get(GameSettings::kGameInfoUrl),
            [this](HttpClient* client, HttpResponse* response) { getGameInfoHttpComplete(client, response); });
}

// The plist reader takes a path, so the text is first written to a file in the writable folder. A
// failed write or a missing "isValid" entry reads as false.
bool MivoManager::readIsValid(const std::string& body) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->getWritablePath() + kGameInfoFile;
    if (!files->writeStringToFile(body, path)) return false;
    const ValueMap info = files->getValueMapFromFile(path);
    const auto found = info.find("isValid");
    return found != info.end() && found->second.asBool();
}

void MivoManager::getGameInfoHttpComplete(HttpClient* /*client*/, HttpResponse* response) {
    if (!response) return;
    // On a failed reply the stored "usingFullMode" keeps its earlier value.
    if (response->getResponseCode() != kHttpOk) {
        log("load game false:%ld", response->getResponseCode());
        return;
    }
    // Any 200 reply counts as the answer, even if its body lacks the entry: false is then stored
    // and this run does not ask again.
    game_info_loaded_ = true;
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("usingFullMode", readIsValid(bodyText(response)));
    store->flush();
}

void MivoManager::getPubId() {
    if (publisher_info_loaded_) return;
    sendGet(GameSettings::get(GameSettings::kPublisherInfoUrl),
            [this](HttpClient* client, HttpResponse* response) { getPubInfoHttpComplete(client, response); });
}

void MivoManager::getPubInfoHttpComplete(HttpClient* /*client*/, HttpResponse* response) {
    if (!response || response->getResponseCode() != kHttpOk) return;
    publisher_info_loaded_ = true;
    // The order is App Store name, Play query, fan page name, fan page id: "a;b;c;d" stores "b"
    // under "GMPlayPubKey" and "a" under "GMAppstorePubKey". With fewer than four pieces the
    // stored values stay, and pieces after the fourth are ignored.
    const std::vector<std::string> pieces = GameUtils::getInstance()->split(response->getResponseDataString(), ";");
    UserDefault* store = UserDefault::getInstance();
    if (pieces.size() >= 4) {
        // An empty query would make the next launch a first run again.
        if (!pieces[1].empty()) store->setStringForKey("GMPlayPubKey", pieces[1]);
        store->setStringForKey("GMAppstorePubKey", pieces[0]);
        store->setStringForKey("fanpageNameKey", pieces[2]);
        store->setStringForKey("fanpageIDKey", pieces[3]);
    }
    store->flush();
}
