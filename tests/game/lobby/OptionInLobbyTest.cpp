/*
 * Presses the buttons of the options menu inside a shown lobby and checks each effect where it
 * lands: the on and off pictures, the mute state of the sound players, the stored preferences,
 * popups, links and analytics events. The two sound switches share one parameterised test, and the
 * remaining rows have a case each. The menu has to be opened before its rows are pressed, which
 * the fixture's helper does.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/audio/SoundManager.h"
#include "game/lobby/LobbyFixture.h"
#include "game/save/PrefsManager.h"

// The lobby's options menu: it starts closed at every show, its two switches
// mute the players and store the player's choice, and its other rows open the
// notice, the language choice and our page.
namespace {

using namespace Vellmora;
using gametest::LobbyFixture;
using gametest::LoggedEvent;

class OptionInLobbyTest : public LobbyFixture {
 protected:
  // Opening the menu logs an event of its own, so the record is emptied last and holds only what
  // the test does next.
  void ShowAndOpen() {
    lobby->Show();
    option->buttonOption->onClick().Invoke();
    analytics_.events.clear();
  }
  bool MenuShown() { return Active(option->goMenu); }
};

// Describes one switch through member pointers, so effects and music run through the same steps.
// The last field is a plain function pointer, filled by a lambda without captures that asks the
// matching player for its state when called.
struct SwitchCase {
  const char* name;
  engine::Ref<engine::Button> OptionInLobby::*button;
  engine::Ref<engine::GameObject> OptionInLobby::*on;
  engine::Ref<engine::GameObject> OptionInLobby::*off;
  const char* key;
  const char* event;
  bool (*muted)();
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

const SwitchCase kSwitches[] = {
    {"Effects", &OptionInLobby::buttonSFX, &OptionInLobby::goSFXOn, &OptionInLobby::goSFXOff,
     PrefsManager::SOUND_SFX, "sfx", [] { return SoundManager::Instance()->sfx()->mute(); }},
    {"Music", &OptionInLobby::buttonBGM, &OptionInLobby::goBGMOn, &OptionInLobby::goBGMOff,
     PrefsManager::SOUND_BGM, "bgm", [] { return SoundManager::Instance()->bgm()->mute(); }},
};

class OptionSwitchTest : public OptionInLobbyTest, public ::testing::WithParamInterface<SwitchCase> {};

// The stored value is the opposite of the mute state: 0 while muted, 1 while audible. Two presses
// must bring the player, the preference and both pictures back to where they began.
TEST_P(OptionSwitchTest, PressingMutesStoresZeroAndShowsTheOffPictureThenBack) {
  const SwitchCase& c = GetParam();
  ShowAndOpen();
  // The test stops here unless the sound starts on, since the first press is taken to be the
  // muting one.
  ASSERT_TRUE(Active(option->*c.on));
  ASSERT_FALSE(Active(option->*c.off));

  (option->*c.button)->onClick().Invoke();
  EXPECT_TRUE(c.muted());
  // The fallback of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(PrefsManager::GetInt(c.key, -1), 0);
  EXPECT_TRUE(Active(option->*c.off));
  EXPECT_FALSE(Active(option->*c.on));

  (option->*c.button)->onClick().Invoke();
  EXPECT_FALSE(c.muted());
  EXPECT_EQ(PrefsManager::GetInt(c.key, -1), 1);
  EXPECT_TRUE(Active(option->*c.on));
  EXPECT_FALSE(Active(option->*c.off));

  const LoggedEvent one{"Lobby", "option", c.event};
  // Muting and unmuting log the same event, so the record does not tell the direction.
  EXPECT_EQ(analytics_.events, (std::vector<LoggedEvent>{one, one}));
}

INSTANTIATE_TEST_SUITE_P(Switches, OptionSwitchTest, ::testing::ValuesIn(kSwitches),
                         [](const ::testing::TestParamInfo<SwitchCase>& i) {
                           return std::string(i.param.name);
                         });

TEST_F(OptionInLobbyTest, OpeningTheMenuShowsTheStoredSwitches) {
  // Muted without pressing the switch, so the off picture has to come from reading the state and
  // not from an earlier press. Music is left alone as the contrast.
  SoundManager::Instance()->sfx()->set_mute(true);
  lobby->Show();
  EXPECT_FALSE(MenuShown());
  option->buttonOption->onClick().Invoke();
  EXPECT_TRUE(MenuShown());
  EXPECT_TRUE(Active(option->goSFXOff));
  EXPECT_FALSE(Active(option->goSFXOn));
  EXPECT_TRUE(Active(option->goBGMOn));
  EXPECT_FALSE(Active(option->goBGMOff));
}

TEST_F(OptionInLobbyTest, OptionButtonTogglesTheMenuAndLogsBothWays) {
  lobby->Show();
  analytics_.events.clear();
  option->buttonOption->onClick().Invoke();
  EXPECT_TRUE(MenuShown());
  option->buttonOption->onClick().Invoke();
  EXPECT_FALSE(MenuShown());
  const LoggedEvent show{"Lobby", "option", "show"};
  // Closing logs the same value as opening, so two presses leave two equal events.
  EXPECT_EQ(analytics_.events, (std::vector<LoggedEvent>{show, show}));
}

TEST_F(OptionInLobbyTest, MenuIsClosedWhenTheLobbyIsShownAgain) {
  ShowAndOpen();
  ASSERT_TRUE(MenuShown());
  lobby->Hide();
  lobby->Show();
  EXPECT_FALSE(MenuShown());
  // The open flag must be reset together with the menu object; otherwise the next press would
  // close a menu that is already hidden.
  EXPECT_FALSE(option->isOpen());
}

TEST_F(OptionInLobbyTest, CloudDataShowsTheMessage) {
  ShowAndOpen();
  option->buttonCloudData->onClick().Invoke();
  EXPECT_TRUE(Shown(E_Resource::PopupCommon));
  EXPECT_EQ(analytics_.events, (std::vector<LoggedEvent>{{"Lobby", "option", "cloud data"}}));
}

TEST_F(OptionInLobbyTest, LanguageOpensItsPopupOrSaysComingSoon) {
  ShowAndOpen();
  option->buttonLanguage->onClick().Invoke();
  EXPECT_TRUE(Shown(E_Resource::PopupCommon));
  EXPECT_FALSE(Made(E_Resource::PopupLanguage));
  // Clears the message from the first press, so the check further down can tell whether the second
  // press raised it again.
  popups()->HideImmediately(E_Resource::PopupCommon);

  // Bound while the menu is open: the template is looked up at each press, so the same button now
  // opens the real popup.
  Bind(E_Resource::PopupLanguage, Bare<AbstractPopup>());
  option->buttonLanguage->onClick().Invoke();
  EXPECT_TRUE(Shown(E_Resource::PopupLanguage));
  EXPECT_FALSE(Shown(E_Resource::PopupCommon));
  const LoggedEvent language{"Lobby", "option", "language"};
  // The event is logged on both presses, whether or not the popup exists.
  EXPECT_EQ(analytics_.events, (std::vector<LoggedEvent>{language, language}));
}

TEST_F(OptionInLobbyTest, FacebookOpensOurPageThroughTheLinkService) {
  ShowAndOpen();
  option->buttonFacebook->onClick().Invoke();
  // The fixture's link recorder takes the request, so the address can be compared and nothing is
  // opened.
  EXPECT_EQ(links.links, std::vector<std::string>{OptionInLobby::FACEBOOK_PAGE_URL});
  EXPECT_EQ(analytics_.events, (std::vector<LoggedEvent>{{"Lobby", "option", "facebook"}}));
}

}  // namespace
