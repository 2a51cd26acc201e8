#pragma once

#include <array>
#include <cstdint>

// Every string id the game refers to, by name. The texts are rows of
// assets/Android/stringtable.json ({"liststringtableRow": [{"id", "Korean", "English"}, ...]}),
// UTF-8 starting with a byte-order mark that the loader skips. The store products' price rows are
// referenced from assets/Android/shop.json ({"listshopRow": [{"id", "price_cash_aos", "price_cash_ios"}]},
// row id = shop id 0..5). The desktop build reads the same "Android" folder as the phone.
//
// Ranges:
//   1 .. 99            message box captions, ability help, notices that code fills in
//   100000 .. 100999   captions of the screens' fixed labels (buttons, titles, tabs)
//   110000 .. 110099   skills: names 110000, value labels 110010, help 110020, each + E_Skill value
//   120000 .. 120010   store messages
//   130000 .. 130007   network and system messages
//   140000 .. 140199   price texts by shop id: 1400xx Google Play, 1401xx App Store
//   150000 .. 150017   tutorial lessons, 150000 + lesson index
//   170000 .. 170099   tutorial overlay captions
//
// Texts that code formats carry {0}, {1}, ... in both languages, in the order the caller passes
// its arguments; no other text contains braces.

namespace Vellmora {

struct StringId {
  // Message popup button captions
  static constexpr int32_t OK = 1;      // confirm button
  static constexpr int32_t CANCEL = 2;  // cancel button
  static constexpr int32_t RETRY = 3;   // retry button

  // Ability help, shown by the help button of each ability slot
  static constexpr int32_t HELP_POWER = 4;         // what power does
  static constexpr int32_t HELP_SPEED = 5;         // what speed does
  static constexpr int32_t HELP_RATE_OF_FIRE = 6;  // what rate of fire does
  static constexpr int32_t HELP_HP = 7;            // what HP does

  // Notices and labels filled in by code ({0} as noted)
  static constexpr int32_t BOSS_DUNGEON_LOCKED = 13;    // locked boss dungeon; {0} = stage that opens it
  static constexpr int32_t INVENTORY_FULL = 19;         // merge board notice: no room left
  static constexpr int32_t INVENTORY_ALMOST_FULL = 20;  // merge notice: little room left (argument of 66)
  static constexpr int32_t CLOUD_DATA = 30;             // options menu, cloud data button
  static constexpr int32_t BOSS_DUNGEON_NEED_PREVIOUS = 31;  // previous one not cleared; {0} = unlock stage
  static constexpr int32_t SKILL_LOCKED = 32;                // locked skill; {0} = stage that unlocks it
  static constexpr int32_t STAGE_CLEAR = 45;                 // clear title of a normal stage
  static constexpr int32_t BOSS_DUNGEON_CLEAR = 54;          // clear title of a boss dungeon
  static constexpr int32_t MERGE_MAX_LEVEL = 57;  // merge refused at the top level; {0} = highest level
  static constexpr int32_t SHOP_INVENTORY_WARNING = 66;  // shop item tab warning; {0} = text 20
  static constexpr int32_t SHARE_TEXT = 69;     // share sheet text; the install link follows on the next line
  static constexpr int32_t EPISODE_SHORT = 75;  // episode prefix of the stage list, shown as <text>.<number>
  static constexpr int32_t EPISODE_LOCKED = 76;  // locked episode; {0} = episode to finish first

  // Shared captions
  static constexpr int32_t CAPTION_CLOSE = 100000;            // close button
  static constexpr int32_t CAPTION_HOME = 100001;             // back-to-lobby button
  static constexpr int32_t CAPTION_SHARE = 100002;            // share button
  static constexpr int32_t CAPTION_FREE = 100003;             // free pack caption
  static constexpr int32_t CAPTION_WATCH_AD = 100004;         // rewarded advert button
  static constexpr int32_t CAPTION_LOADING = 100005;          // loading indicator
  static constexpr int32_t CAPTION_NOTICE = 100006;           // message popup title
  static constexpr int32_t CAPTION_NEW = 100007;              // new-content badge
  static constexpr int32_t CAPTION_CLEARED = 100008;          // cleared episode or boss dungeon
  static constexpr int32_t CAPTION_COINS = 100009;            // coins (shop tab, rewards)
  static constexpr int32_t CAPTION_JEWELS = 100010;           // jewels (shop tab, rewards)
  static constexpr int32_t CAPTION_POWER = 100011;            // power ability
  static constexpr int32_t CAPTION_SPEED = 100012;            // speed ability
  static constexpr int32_t CAPTION_RATE_OF_FIRE = 100013;     // rate-of-fire ability
  static constexpr int32_t CAPTION_HP = 100014;               // HP ability
  static constexpr int32_t CAPTION_BOSS_DUNGEON = 100015;     // boss dungeon button and popup title
  static constexpr int32_t CAPTION_TREASURE_CHEST = 100016;   // treasure chest button and popup title
  static constexpr int32_t CAPTION_SHOP = 100017;             // shop button and popup title
  static constexpr int32_t CAPTION_SKILLS = 100018;           // skill button and popup title
  static constexpr int32_t CAPTION_MERGE = 100019;            // merge button and screen title
  static constexpr int32_t CAPTION_GO_TO_INVENTORY = 100020;  // button that opens the merge screen
  static constexpr int32_t CAPTION_STAGE = 100021;            // stage badge label

  // Lobby and options menu
  static constexpr int32_t LOBBY_MORE_GAMES = 100100;   // cross-promotion button
  static constexpr int32_t LOBBY_NEXT_CHEST = 100101;   // label above the chest cool-down
  static constexpr int32_t LOBBY_COMING_SOON = 100102;  // last cell of the stage list
  static constexpr int32_t OPTION_SETTINGS = 100103;    // options menu title
  static constexpr int32_t OPTION_MUSIC = 100104;       // music switch
  static constexpr int32_t OPTION_SOUND = 100105;       // sound effects switch
  static constexpr int32_t OPTION_LANGUAGE = 100106;    // language button
  static constexpr int32_t OPTION_CLOUD_SAVE = 100107;  // cloud data button
  static constexpr int32_t OPTION_FACEBOOK = 100108;    // social page button
  static constexpr int32_t LANGUAGE_TITLE = 100109;     // language popup title
  static constexpr int32_t LANGUAGE_ENGLISH = 100110;   // English choice, written in English in both
  static constexpr int32_t LANGUAGE_KOREAN = 100111;    // Korean choice, written in Korean in both
  static constexpr int32_t LOBBY_SCREEN_COMING_SOON = 100112;  // message: this screen is not ready yet

  // Boss dungeon list and stage popups
  static constexpr int32_t BOSS_DUNGEON_FIGHT = 100200;   // boss dungeon play button
  static constexpr int32_t BOSS_DUNGEON_REWARD = 100201;  // reward label of a boss dungeon cell
  static constexpr int32_t READY_TITLE = 100202;          // ready banner
  static constexpr int32_t READY_GO = 100203;             // ready banner, second beat
  static constexpr int32_t PAUSE_TITLE = 100204;          // pause popup title
  static constexpr int32_t PAUSE_RESUME = 100205;         // pause popup resume button
  static constexpr int32_t PAUSE_AUTO_SKILL = 100206;     // auto skill switch
  static constexpr int32_t FAIL_TITLE = 100207;           // failure popup title of a normal stage
  static constexpr int32_t FAIL_CONTINUE = 100208;        // continue for coins
  static constexpr int32_t FAIL_CONTINUE_AD = 100209;     // continue for an advert
  static constexpr int32_t DUNGEON_FAIL_TITLE = 100210;   // failure popup title of a boss dungeon
  static constexpr int32_t CLEAR_REWARDS = 100211;        // clear popup reward label
  static constexpr int32_t CLEAR_DOUBLE_COINS = 100212;   // coin doubling advert button
  static constexpr int32_t CLEAR_ITEMS_WON = 100213;      // merge items won label
  static constexpr int32_t DUNGEON_FAIL_TRY_AGAIN = 100214;  // boss dungeon failure question

  // Treasure chest, episode gift, shop and goods lack
  static constexpr int32_t TREASURE_OPEN = 100300;        // chest open button
  static constexpr int32_t TREASURE_DESC = 100301;        // chest popup description
  static constexpr int32_t TREASURE_MAKE_ROOM = 100302;   // chest refused while a board is almost full
  static constexpr int32_t EPISODE_GIFT_TITLE = 100303;   // episode gift popup title
  static constexpr int32_t EPISODE_GIFT_DESC = 100304;    // episode gift description
  static constexpr int32_t SHOP_TAB_ITEMS = 100305;       // shop tab of merge items
  static constexpr int32_t SHOP_RANDOM_PACK = 100306;     // mixed merge item pack
  static constexpr int32_t SHOP_BONUS = 100307;           // bonus amount label
  static constexpr int32_t GOODS_LACK_COINS = 100308;     // goods-lack popup title, coins
  static constexpr int32_t GOODS_LACK_JEWELS = 100309;    // goods-lack popup title, jewels
  static constexpr int32_t GOODS_LACK_AD_OFFER = 100310;  // goods-lack popup advert offer
  static constexpr int32_t GOODS_LACK_GO_SHOP = 100311;   // goods-lack popup shop button

  // Merge screen, bought items, skills, share and review
  static constexpr int32_t MERGE_SORT = 100400;               // sort button
  static constexpr int32_t MERGE_AUTO = 100401;               // auto merge button
  static constexpr int32_t MERGE_DRAG_HERE = 100402;          // empty ability slot hint
  static constexpr int32_t MERGE_MY_BALL = 100403;            // result ball caption
  static constexpr int32_t PURCHASE_RESULT_TITLE = 100404;    // bought items popup title
  static constexpr int32_t PURCHASE_RESULT_OPENING = 100405;  // bought items reveal
  static constexpr int32_t SKILL_UPGRADE = 100406;            // skill upgrade button
  static constexpr int32_t SKILL_READY = 100407;              // in-stage skill ready notice
  static constexpr int32_t SHARE_STAGE_CLEARED = 100408;      // share picture label beside the stage number
  static constexpr int32_t SHARE_BOSS_CLEARED = 100409;  // share picture label beside the boss dungeon count
  static constexpr int32_t SHARE_MY_GEAR = 100410;       // share picture title of the equipped items
  static constexpr int32_t REVIEW_TITLE = 100411;        // review popup title
  static constexpr int32_t REVIEW_DESC = 100412;         // review popup request
  static constexpr int32_t REVIEW_RATE = 100413;         // review popup store button

  // Sharing a result
  static constexpr int32_t SHARE_PICTURE_KEPT = 171000;  // where the picture was saved ({0}: its path)
  static constexpr int32_t SHARE_NO_PICTURE = 171001;    // no picture could be taken
  static constexpr int32_t SHARE_FAILED = 171002;        // the share sheet failed

  // Skills, by E_Skill (THUNDER, FIRE_RANDOM, ROCK, STOP): name, value label, help
  static constexpr int32_t SKILL_NAME_THUNDER = 110000;       // thunder skill name
  static constexpr int32_t SKILL_NAME_FIRE_RANDOM = 110001;   // fire-random skill name
  static constexpr int32_t SKILL_NAME_ROCK = 110002;          // rock skill name
  static constexpr int32_t SKILL_NAME_STOP = 110003;          // stop skill name
  static constexpr int32_t SKILL_LABEL_THUNDER = 110010;      // value label: damage
  static constexpr int32_t SKILL_LABEL_FIRE_RANDOM = 110011;  // value label: number of balls
  static constexpr int32_t SKILL_LABEL_ROCK = 110012;         // value label: damage per hit
  static constexpr int32_t SKILL_LABEL_STOP = 110013;         // value label: seconds
  static constexpr int32_t SKILL_HELP_THUNDER = 110020;       // thunder help
  static constexpr int32_t SKILL_HELP_FIRE_RANDOM = 110021;   // fire-random help
  static constexpr int32_t SKILL_HELP_ROCK = 110022;          // rock help
  static constexpr int32_t SKILL_HELP_STOP = 110023;          // stop help

  // Store messages
  static constexpr int32_t PURCHASE_NOT_AVAILABLE = 120000;            // product cannot be bought now
  static constexpr int32_t PURCHASE_NOT_INITIALIZE = 120001;           // store connection lost
  static constexpr int32_t PURCHASE_EXCEPTION = 120002;                // unexpected store error
  static constexpr int32_t PURCHASE_UPLOADED_INCORRECT = 120003;       // app not registered with the store
  static constexpr int32_t PURCHASE_BILLING_DISABLED = 120004;         // in-app billing switched off
  static constexpr int32_t PURCHASE_NO_PRODUCT = 120005;               // store lists no products
  static constexpr int32_t PURCHASE_RETRY_AGAIN = 120006;              // payment still being processed
  static constexpr int32_t PURCHASE_RETRY_COMPLETE = 120007;           // earlier purchase delivered
  static constexpr int32_t PURCHASE_DUPLICATION_TRANSACTION = 120008;  // duplicate transaction
  static constexpr int32_t PURCHASE_LOGIN_AT_DEVICE = 120009;  // purchasing unavailable: store account needed
  static constexpr int32_t PURCHASE_CANCEL = 120010;           // purchase failed or cancelled

  // Network and system messages
  static constexpr int32_t NETWORK_ERROR = 130000;  // no connection
  static constexpr int32_t AD_NOT_READY = 130001;   // no advert to show
  static constexpr int32_t QUIT_QUESTION = 130002;  // back key in the lobby
  static constexpr int32_t STORAGE_FULL = 130003;   // save failed, storage full; the dialog button reads OK
  static constexpr int32_t SAVE_DATA_UNREADABLE = 130004;  // saved data could not be read
  static constexpr int32_t SERVER_ERROR = 130005;          // content server unreachable
  static constexpr int32_t UPDATE_AVAILABLE = 130006;      // newer build in the store
  static constexpr int32_t SAVE_FAILED = 130007;           // settings could not be written; tried again later

  // Shop price texts by shop id (jewel100 ... jewel6800): Google Play, then App Store
  static constexpr int32_t PRICE_AOS_JEWEL100 = 140000;   // Google Play price of jewel100
  static constexpr int32_t PRICE_AOS_JEWEL330 = 140001;   // Google Play price of jewel330
  static constexpr int32_t PRICE_AOS_JEWEL550 = 140002;   // Google Play price of jewel550
  static constexpr int32_t PRICE_AOS_JEWEL1100 = 140003;  // Google Play price of jewel1100
  static constexpr int32_t PRICE_AOS_JEWEL3400 = 140004;  // Google Play price of jewel3400
  static constexpr int32_t PRICE_AOS_JEWEL6800 = 140005;  // Google Play price of jewel6800
  static constexpr int32_t PRICE_IOS_JEWEL100 = 140100;   // App Store price of jewel100
  static constexpr int32_t PRICE_IOS_JEWEL330 = 140101;   // App Store price of jewel330
  static constexpr int32_t PRICE_IOS_JEWEL550 = 140102;   // App Store price of jewel550
  static constexpr int32_t PRICE_IOS_JEWEL1100 = 140103;  // App Store price of jewel1100
  static constexpr int32_t PRICE_IOS_JEWEL3400 = 140104;  // App Store price of jewel3400
  static constexpr int32_t PRICE_IOS_JEWEL6800 = 140105;  // App Store price of jewel6800

  // Tutorial lessons, 150000 + lesson index
  static constexpr int32_t TUTORIAL_PLAY_CLICK = 150000;          // lobby: start stage 1
  static constexpr int32_t TUTORIAL_ROTATE_PLAYER = 150001;       // stage: how to aim
  static constexpr int32_t TUTORIAL_MERGE_CLICK = 150002;         // lobby: open the merge screen
  static constexpr int32_t TUTORIAL_DRAG_MERGE = 150003;          // merge: drag one item onto an equal one
  static constexpr int32_t TUTORIAL_AUTO_MERGE_EXPLAIN = 150004;  // merge: what auto merge does
  static constexpr int32_t TUTORIAL_AUTO_MERGE_CLICK_POWER = 150005;     // merge: auto-merge the power board
  static constexpr int32_t TUTORIAL_AUTO_MERGE_CLICK_SPEED = 150006;     // merge: auto-merge the speed board
  static constexpr int32_t TUTORIAL_AUTO_MERGE_CLICK_FIRERATE = 150007;  // merge: auto-merge rate of fire
  static constexpr int32_t TUTORIAL_AUTO_MERGE_CLICK_HP = 150008;        // merge: auto-merge the HP board
  static constexpr int32_t TUTORIAL_DRAG_SLOT = 150009;                  // merge: equip an item in its slot
  static constexpr int32_t TUTORIAL_ANOTHER_SLOT_SPEED = 150010;         // merge: switch to the speed tab
  static constexpr int32_t TUTORIAL_ANOTHER_SLOT_FIRERATE = 150011;  // merge: switch to the rate-of-fire tab
  static constexpr int32_t TUTORIAL_ANOTHER_SLOT_HP = 150012;        // merge: switch to the HP tab
  static constexpr int32_t TUTORIAL_STAGE_CLEAR = 150013;            // clear popup: where the items went
  static constexpr int32_t TUTORIAL_UNLOCK_SKILL = 150014;           // stage: first skill unlocked
  static constexpr int32_t TUTORIAL_AUTO_SKILL = 150015;             // stage: auto skill
  static constexpr int32_t TUTORIAL_SKILL_LEVEL_UP = 150016;         // lobby: open the skill screen
  static constexpr int32_t TUTORIAL_AUTO_MERGE_COMPLETE = 150017;    // merge: lessons done

  // Tutorial overlay captions
  static constexpr int32_t TUTORIAL_TAP_TO_CONTINUE = 170000;   // under a lesson that waits for any tap
  static constexpr int32_t TUTORIAL_NOTHING_TO_MERGE = 170001;  // merge lesson with no two equal pieces

  // The id of tutorial lesson nPhase_ (a TutorialManager::E_Phase value, 0 .. 17).
  static constexpr int32_t TutorialLesson(int32_t nPhase_) { return TUTORIAL_PLAY_CLICK + nPhase_; }

  // Every id above, for data checks.
  // clang-format off
  static constexpr auto ALL = std::to_array<int32_t>({
      OK, CANCEL, RETRY, HELP_POWER, HELP_SPEED, HELP_RATE_OF_FIRE, HELP_HP, BOSS_DUNGEON_LOCKED,
      INVENTORY_FULL, INVENTORY_ALMOST_FULL, CLOUD_DATA, BOSS_DUNGEON_NEED_PREVIOUS, SKILL_LOCKED,
      STAGE_CLEAR, BOSS_DUNGEON_CLEAR, MERGE_MAX_LEVEL, SHOP_INVENTORY_WARNING, SHARE_TEXT, EPISODE_SHORT,
      EPISODE_LOCKED, CAPTION_CLOSE, CAPTION_HOME, CAPTION_SHARE, CAPTION_FREE, CAPTION_WATCH_AD,
      CAPTION_LOADING, CAPTION_NOTICE, CAPTION_NEW, CAPTION_CLEARED, CAPTION_COINS, CAPTION_JEWELS,
      CAPTION_POWER, CAPTION_SPEED, CAPTION_RATE_OF_FIRE, CAPTION_HP, CAPTION_BOSS_DUNGEON,
      CAPTION_TREASURE_CHEST, CAPTION_SHOP, CAPTION_SKILLS, CAPTION_MERGE, CAPTION_GO_TO_INVENTORY,
      CAPTION_STAGE, LOBBY_MORE_GAMES, LOBBY_NEXT_CHEST, LOBBY_COMING_SOON, OPTION_SETTINGS, OPTION_MUSIC,
      OPTION_SOUND, OPTION_LANGUAGE, OPTION_CLOUD_SAVE, OPTION_FACEBOOK, LANGUAGE_TITLE, LANGUAGE_ENGLISH,
      LANGUAGE_KOREAN, LOBBY_SCREEN_COMING_SOON, BOSS_DUNGEON_FIGHT, BOSS_DUNGEON_REWARD, READY_TITLE,
      READY_GO, PAUSE_TITLE, PAUSE_RESUME, PAUSE_AUTO_SKILL, FAIL_TITLE, FAIL_CONTINUE, FAIL_CONTINUE_AD,
      DUNGEON_FAIL_TITLE, CLEAR_REWARDS, CLEAR_DOUBLE_COINS, CLEAR_ITEMS_WON, DUNGEON_FAIL_TRY_AGAIN,
      TREASURE_OPEN, TREASURE_DESC, TREASURE_MAKE_ROOM,
      EPISODE_GIFT_TITLE, EPISODE_GIFT_DESC, SHOP_TAB_ITEMS, SHOP_RANDOM_PACK, SHOP_BONUS, GOODS_LACK_COINS,
      GOODS_LACK_JEWELS, GOODS_LACK_AD_OFFER, GOODS_LACK_GO_SHOP, MERGE_SORT, MERGE_AUTO, MERGE_DRAG_HERE,
      MERGE_MY_BALL, PURCHASE_RESULT_TITLE, PURCHASE_RESULT_OPENING, SKILL_UPGRADE, SKILL_READY,
      SHARE_STAGE_CLEARED, SHARE_BOSS_CLEARED, SHARE_MY_GEAR, REVIEW_TITLE, REVIEW_DESC, REVIEW_RATE,
      SKILL_NAME_THUNDER, SKILL_NAME_FIRE_RANDOM, SKILL_NAME_ROCK, SKILL_NAME_STOP, SKILL_LABEL_THUNDER,
      SKILL_LABEL_FIRE_RANDOM, SKILL_LABEL_ROCK, SKILL_LABEL_STOP, SKILL_HELP_THUNDER,
      SKILL_HELP_FIRE_RANDOM, SKILL_HELP_ROCK, SKILL_HELP_STOP, PURCHASE_NOT_AVAILABLE,
      PURCHASE_NOT_INITIALIZE, PURCHASE_EXCEPTION, PURCHASE_UPLOADED_INCORRECT, PURCHASE_BILLING_DISABLED,
      PURCHASE_NO_PRODUCT, PURCHASE_RETRY_AGAIN, PURCHASE_RETRY_COMPLETE, PURCHASE_DUPLICATION_TRANSACTION,
      PURCHASE_LOGIN_AT_DEVICE, PURCHASE_CANCEL, NETWORK_ERROR, AD_NOT_READY, QUIT_QUESTION, STORAGE_FULL,
      SAVE_DATA_UNREADABLE, SERVER_ERROR, UPDATE_AVAILABLE, SAVE_FAILED, PRICE_AOS_JEWEL100,
      PRICE_AOS_JEWEL330, PRICE_AOS_JEWEL550, PRICE_AOS_JEWEL1100, PRICE_AOS_JEWEL3400, PRICE_AOS_JEWEL6800,
      PRICE_IOS_JEWEL100,
      PRICE_IOS_JEWEL330, PRICE_IOS_JEWEL550, PRICE_IOS_JEWEL1100, PRICE_IOS_JEWEL3400, PRICE_IOS_JEWEL6800,
      TUTORIAL_PLAY_CLICK, TUTORIAL_ROTATE_PLAYER, TUTORIAL_MERGE_CLICK, TUTORIAL_DRAG_MERGE,
      TUTORIAL_AUTO_MERGE_EXPLAIN, TUTORIAL_AUTO_MERGE_CLICK_POWER, TUTORIAL_AUTO_MERGE_CLICK_SPEED,
      TUTORIAL_AUTO_MERGE_CLICK_FIRERATE, TUTORIAL_AUTO_MERGE_CLICK_HP, TUTORIAL_DRAG_SLOT,
      TUTORIAL_ANOTHER_SLOT_SPEED, TUTORIAL_ANOTHER_SLOT_FIRERATE, TUTORIAL_ANOTHER_SLOT_HP,
      TUTORIAL_STAGE_CLEAR, TUTORIAL_UNLOCK_SKILL, TUTORIAL_AUTO_SKILL, TUTORIAL_SKILL_LEVEL_UP,
      TUTORIAL_AUTO_MERGE_COMPLETE,
      SHARE_PICTURE_KEPT, SHARE_NO_PICTURE, SHARE_FAILED,
      TUTORIAL_TAP_TO_CONTINUE, TUTORIAL_NOTHING_TO_MERGE
  });
  // clang-format on
};

}  // namespace Vellmora
