/*
 * Builds the world the account tests run in and records what the login manager raises. The
 * constructor installs the scripted SDK, the consent record and the client settings in the
 * engine's services, so it has to finish before a configuration or manager is created. Tests then
 * script answers through sdk and consent, create the managers and let time pass with Run. The
 * outcome is read from events, the counters in the fakes and the world's log.
 */
#pragma once
// A headless world with the scripted TapTap SDK, a consent record the test sets, and client settings.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "account/TapTapClientSettings.h"
#include "account/TapTapComplianceManager.h"
#include "account/TapTapLoginManager.h"
#include "account/TapTapSDKConfig.h"
#include "platform/core/GameObject.h"
#include "platform/taptap/FakeTapTapSdk.h"
#include "platform/taptap/PrivacyConsentRecord.h"
#include "platform/taptap/TapTapSdk.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {

// Consent as the test sets it; `fail` makes every read throw.
struct TestConsentRecord final : PrivacyConsentRecord {
    bool accepted = false;
    bool fail = false;
    // Raised before the throw, so failed reads count too.
    int reads = 0;
    bool ReadAccepted() override {
        ++reads;
        if (fail) throw std::runtime_error("no activity");
        return accepted;
    }
};

constexpr const char* TEST_CLIENT_ID = "abcdefghij01234567";
constexpr const char* TEST_CLIENT_TOKEN = "SecretToke0123456789abcdefghijABCDEFGHIJ";

struct AccountWorld {
    TestWorld w;
    // Borrowed: the platform service receives ownership in the constructor. The pointer is taken
    // before the move, which empties the unique_ptr.
    FakeTapTapSdk* sdk = nullptr;
    TestConsentRecord* consent = nullptr;
    std::vector<std::string> events;  // what the login manager raised, in order

    // With configured false the settings keep their defaults, which stands for a build without
    // client credentials.
    explicit AccountWorld(bool consentGiven = true, bool configured = true) {
        auto fake = std::make_unique<FakeTapTapSdk>(w.engine());
        sdk = fake.get();
        w.engine().Service<TapTapPlatform>().Install(std::move(fake));
        auto record = std::make_unique<TestConsentRecord>();
        consent = record.get();
        consent->accepted = consentGiven;
        w.engine().Service<PrivacyConsentPlatform>().Install(std::move(record));
        TapTapClientSettings settings;
        if (configured) {
            settings.clientId = TEST_CLIENT_ID;
            settings.clientToken = TEST_CLIENT_TOKEN;
        }
        w.engine().Service<TapTapClientConfiguration>().Set(settings);
    }

    TapTapSDKConfig* CreateConfig() {
        return w.Create("TapTapSDKConfig")->AddComponent<TapTapSDKConfig>();
    }
    // The configuration and a login manager (as the title screen makes them), listening to its events.
    TapTapLoginManager* CreateManagers(bool enableCompliance = true) {
        if (!TapTapSDKConfig::Instance()) CreateConfig();
        GameObject* holder = w.Create("TapTapLoginManager");
        // Inactive while the component is added, so enableCompliance is in place before
        // activation.
        holder->SetActive(false);
        auto* m = holder->AddComponent<TapTapLoginManager>();
        m->enableCompliance = enableCompliance;
        holder->SetActive(true);
        Listen(m);
        return m;
    }
    // The handlers capture this, so the world must stay where it is while the manager can raise
    // events.
    void Listen(TapTapLoginManager* m) {
        m->OnLoginSuccess.Connect([this](const TapTapAccount& a) { events.push_back("success:" + a.name); });
        m->OnLoginFailed.Connect([this](const std::string& e) { events.push_back("failed:" + e); });
        m->OnLoginCancelled.Connect([this] { events.push_back("cancelled"); });
        m->OnLogout.Connect([this] { events.push_back("logout"); });
        m->OnSDKReady.Connect([this] { events.push_back("ready"); });
    }
    void Run(double seconds) { w.RunFor(seconds); }
    TapTapLoginManager* login() const { return TapTapLoginManager::Instance(); }
};

}  // namespace pomelu::test
