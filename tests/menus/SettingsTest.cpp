// The settings panel, the rating pop-up, the privacy link and the exit prompt on the back key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "menus/SettingsRules.h"
#include "tests/menus/HomeExtrasFixture.h"

namespace {

using engine::PlayerPrefs;
using home_test::ExtrasFixture;
using home_test::kRate;
using home_test::kSettings;

const std::string kBox = kSettings + "/Box";

// Steps once after the click before the panel is checked. A failed ASSERT leaves only this helper,
// so the calling test runs on without an open panel.
void OpenSettings(ExtrasFixture& x) {
    ASSERT_TRUE(x.f.ui->Click("Vornell/Home/SettingButton"));
    x.f.h->step();
    ASSERT_TRUE(x.f.Shown(kSettings));
}

// A press flips between two looks, "Hight" at level 3 and "Low" at level 0. Stored values outside
// 0 and 1 still get a look: 2 reads as "Low" and -4 as "Hight", so the first press from 2 stores 0
// and the first press from -4 stores 1.
TEST(SettingsPanel, QualityTwiceComesBackToTheStoredValueAndLabel) {
    const struct {
        bool stored;
        int value;
        const char* label;
        int afterOne;
        const char* labelAfterOne;
        int levelAfterOne;
    } cases[] = {
        {false, 0, "Hight", 1, "Low", 0},
        {true, 0, "Hight", 1, "Low", 0},
        {true, 1, "Low", 0, "Hight", 3},
        {true, 2, "Low", 0, "Hight", 3},
        {true, -4, "Hight", 1, "Low", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ExtrasFixture x([&c](database&) {
            // The unstored row deletes the key instead of writing 0, so it covers the default and
            // not a saved value that happens to match it.
            if (c.stored) PlayerPrefs::SetInt(Data::Quanlity, c.value);
            else PlayerPrefs::DeleteKey(Data::Quanlity);
        });
        OpenSettings(x);
        EXPECT_EQ(x.f.Text(kBox + "/Quality/Value"), c.label);
        const std::string before = x.f.ui->SpriteAt(kBox + "/Quality");

        ASSERT_TRUE(x.f.ui->Click(kBox + "/Quality"));
        // The fallback of -9 is no expected result, so a missing key cannot pass for a stored 0 or
        // 1.
        EXPECT_EQ(PlayerPrefs::GetInt(Data::Quanlity, -9), c.afterOne);
        EXPECT_EQ(x.f.Text(kBox + "/Quality/Value"), c.labelAfterOne);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.levelAfterOne);  // applied, not only stored
        EXPECT_NE(x.f.ui->SpriteAt(kBox + "/Quality"), before);

        ASSERT_TRUE(x.f.ui->Click(kBox + "/Quality"));
        // Compares the label and not the number, because an odd stored value is not restored as
        // such. From 2 the presses store 0 and then 1, and 1 has the same "Low" label that 2 had.
        EXPECT_EQ(settingsrules::QualityLook(PlayerPrefs::GetInt(Data::Quanlity, 0)).label, std::string(c.label));
        EXPECT_EQ(x.f.Text(kBox + "/Quality/Value"), c.label);
        EXPECT_EQ(x.f.ui->SpriteAt(kBox + "/Quality"), before);
    }
}

// The listener's global pause flag is the state behind the switch, and the label and sprite are
// checked against it after a press.
TEST(SettingsPanel, SoundPausesAndResumesEveryListenedSource) {
    ExtrasFixture x;
    OpenSettings(x);
    EXPECT_EQ(x.f.Text(kBox + "/Sound/Value"), "ON");
    ASSERT_TRUE(x.f.ui->Click(kBox + "/Sound"));
    EXPECT_TRUE(engine::AudioListener::pause.load());
    EXPECT_EQ(x.f.Text(kBox + "/Sound/Value"), "OFF");
    EXPECT_EQ(x.f.ui->SpriteAt(kBox + "/Sound"), "button_off");
    ASSERT_TRUE(x.f.ui->Click(kBox + "/Sound"));
    EXPECT_FALSE(engine::AudioListener::pause.load());
    EXPECT_EQ(x.f.Text(kBox + "/Sound/Value"), "ON");
    // Paused from elsewhere (the switch is not stored): the next press resumes.
    engine::AudioListener::pause = true;
    // The presses before left the sound on, so a switch that remembered its own position would
    // pause here. Flipping the listener's current flag turns true into false instead.
    ASSERT_TRUE(x.f.ui->Click(kBox + "/Sound"));
    EXPECT_FALSE(engine::AudioListener::pause.load());
    EXPECT_FALSE(PlayerPrefs::HasKey("Sound"));
}

// Follows the pop-up through its states: no star chosen, stars chosen with Submit, the thanks box,
// closed, and shown again with the stored rating.
TEST(RatingPopup, ThreeStarsAreStoredLoggedAndOpenTheStorePageOnce) {
    ExtrasFixture x;
    OpenSettings(x);
    ASSERT_TRUE(x.f.ui->Click(kBox + "/Rate"));
    EXPECT_TRUE(x.f.Shown(kRate));
    EXPECT_FALSE(x.f.Shown(kSettings));
    const std::string stars = kRate + "/Box/Stars/Star";
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(x.f.ui->SpriteAt(stars + std::to_string(i)), "star_off") << i;
    // Submit stays hidden until a star is chosen, so a rating of zero cannot be sent from here.
    EXPECT_FALSE(x.f.Shown(kRate + "/Box/Submit"));

    ASSERT_TRUE(x.f.ui->Click(stars + "5"));
    // Going down from 5 to 3 proves that a press also turns stars off: 4 and 5 must return to
    // "star_off", not just 1 to 3 light up.
    ASSERT_TRUE(x.f.ui->Click(stars + "3"));  // changed their mind
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(x.f.ui->SpriteAt(stars + std::to_string(i)), i <= 3 ? "star_on" : "star_off") << i;
    ASSERT_TRUE(x.f.ui->Click(kRate + "/Box/Submit"));

    EXPECT_EQ(PlayerPrefs::GetInt("RateStar", 0), 3);
    // Takes the latest click event, so the press on Submit must not be followed by another logged
    // "button_click".
    const home_test::LoggedEvent* rate = x.f.Last("button_click");
    ASSERT_NE(rate, nullptr);
    EXPECT_EQ(rate->Text("name"), "Rate 3 stars");
    EXPECT_EQ(rate->module, ANALYTIC_MODULE::CLOUD);
    // Comparing the whole list checks the count as well as the address: a second opening would
    // fail here.
    EXPECT_EQ(platform::OpenedUrls(), std::vector<std::string>{settingsrules::StoreUrl()});
    EXPECT_FALSE(x.f.Shown(kRate + "/Box/Stars"));
    EXPECT_FALSE(x.f.Shown(kRate + "/Box/Submit"));
    EXPECT_TRUE(x.f.Shown(kRate + "/Box/ThankPop"));

    ASSERT_TRUE(x.f.ui->Click(kRate + "/Box/ThankPop/OkButton"));
    EXPECT_FALSE(x.f.Shown(kRate));
    // Shown again, it shows the rating given.
    x.f.Find(kRate)->SetActive(true);
    // Activating the panel must undo what Submit hid: the stars return, the thanks box goes, and 3
    // stars are lit. Showing a stored rating must not open the store page again, so the count of
    // addresses below stays at 1.
    EXPECT_TRUE(x.f.Shown(kRate + "/Box/Stars"));
    EXPECT_FALSE(x.f.Shown(kRate + "/Box/ThankPop"));
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(x.f.ui->SpriteAt(stars + std::to_string(i)), i <= 3 ? "star_on" : "star_off") << i;
    EXPECT_EQ(platform::OpenedUrls().size(), 1u);
}

// Press and release are driven separately because they do different work: the press only scales
// the link from 0.9 to 1.0, and the release scales it back and opens the page.
TEST(SettingsPanel, ThePrivacyLinkGrowsUnderTheFingerAndOpensItsPage) {
    ExtrasFixture x;
    OpenSettings(x);
    const std::string link = kBox + "/PrivacyLink";
    engine::Transform* t = x.f.Find(link)->transform();
    EXPECT_FLOAT_EQ(t->localScale.x, 0.9f);
    x.f.ui->Press(x.f.ui->RectAt(link).center());
    EXPECT_FLOAT_EQ(t->localScale.x, 1.0f);
    EXPECT_TRUE(platform::OpenedUrls().empty());
    x.f.ui->Release();
    EXPECT_FLOAT_EQ(t->localScale.y, 0.9f);
    EXPECT_EQ(platform::OpenedUrls(), std::vector<std::string>{settingsrules::PrivacyPolicyUrl()});
}

TEST(SettingsPanel, TheBackKeyOpensTheExitPromptAndClosesWhatIsOnTop) {
    ExtrasFixture x;
    const std::string prompt = "Vornell/Home/Panels/PanelExitGame";
    // Holds the key for the given time, then steps once more after letting go, so the release is
    // seen before the next press.
    const auto back = [&](double holdSeconds) {
        engine::Input::InjectKey(engine::KeyCode::Escape, true);
        x.f.h->stepSeconds(holdSeconds);
        engine::Input::InjectKey(engine::KeyCode::Escape, false);
        x.f.h->step();
    };
    EXPECT_FALSE(x.f.Shown(prompt));
    // The key stays down while the prompt gets up to one second to appear. The result is kept and
    // checked only after the release, so the key is up again whatever the outcome.
    engine::Input::InjectKey(engine::KeyCode::Escape, true);
    const bool shown = x.f.RunUntil([&] { return x.f.Shown(prompt); }, 1.0);
    engine::Input::InjectKey(engine::KeyCode::Escape, false);
    x.f.h->step();
    EXPECT_TRUE(shown);

    // Back again closes the prompt, and holding it does not bring the prompt straight back.
    back(1.0);
    EXPECT_FALSE(x.f.Shown(prompt));

    // Over the settings panel, back closes the panel first; the next press asks to leave.
    OpenSettings(x);
    back(0.1);
    EXPECT_FALSE(x.f.Shown(kSettings));
    EXPECT_FALSE(x.f.Shown(prompt));
    // With the settings panel gone, nothing is left on top to close, so this press reaches the
    // prompt. The hold lasts as long as the limit given to the first opening.
    back(1.0);
    EXPECT_TRUE(x.f.Shown(prompt));
}

TEST(OpenUrl, OnlyPlainHttpsAddressesReachTheBrowser) {
    home_test::CleanExtras clean;
    std::vector<std::string> opened;
    // Records each address that passes the check instead of starting a browser. It holds a
    // reference to the list above, which therefore has to outlive its use.
    platform::SetUrlOpener([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    // The scheme may be in either case, and a port, query or fragment is accepted. An empty host,
    // a user part before the host, spaces, quotes, backticks, line breaks and text in front of the
    // scheme are each refused.
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"https://gatebeat.example/privacy-policy", true},
        {"HTTPS://gatebeat.example/store?id=1#top", true},
        {"https://host:8443/x", true},
        {"http://gatebeat.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@elsewhere.example/", false},
        {"https://a.example/ b", false},
        {"https://a.example/\"; rm -rf ~", false},
        {"https://a.example/`id`", false},
        {"https://a.example/\n", false},
        {"--help https://a.example/", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::OpenURL(c.url), c.ok) << c.url;
    // Every character here is allowed, so the refusal comes from the length alone: 18 characters
    // plus 3000 make 3018.
    EXPECT_EQ(platform::OpenURL(std::string("https://a.example/") + std::string(3000, 'a')), false);
    // Accepted addresses arrive in call order and unchanged, with the capital "HTTPS" kept as
    // written.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://gatebeat.example/privacy-policy",
                                                 "HTTPS://gatebeat.example/store?id=1#top", "https://host:8443/x"}));
    EXPECT_EQ(platform::OpenedUrls(), opened);

    // An opener that fails or throws is reported as a failure; the address was still handed over.
    platform::SetUrlOpener([](const std::string&) -> bool { throw std::runtime_error("no browser"); });
    // The exception has to be caught inside the call and turned into false; one that escaped would
    // fail the test before this comparison.
    EXPECT_FALSE(platform::OpenURL("https://a.example/"));
    platform::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(platform::OpenURL("https://a.example/"));

    // The build settings fall back to our own addresses unless they are https addresses.
    EXPECT_EQ(settingsrules::HttpsOr("", "https://ours.example/"), "https://ours.example/");
    EXPECT_EQ(settingsrules::HttpsOr("http://theirs.example/", "https://ours.example/"), "https://ours.example/");
    EXPECT_EQ(settingsrules::HttpsOr("https://theirs.example/", "https://ours.example/"), "https://theirs.example/");
    // The addresses this build really uses must pass the same kind of check, or the privacy link
    // and the rating would open nothing.
    EXPECT_TRUE(platform::IsOpenableUrl(settingsrules::PrivacyPolicyUrl()));
    EXPECT_TRUE(platform::IsOpenableUrl(settingsrules::StoreUrl()));
}

}  // namespace
