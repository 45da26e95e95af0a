"""The bad-input cases, one row each. Groups: save, settings, consent, accessibility, tuning, lists (the JSON
documents inside the tuning record), written (files the game writes, planted beforehand as symlinks pointing
outside)."""

import json

from bad_input_kinds import (Case, Directory, Fifo, Missing, SymlinkTo, Unreadable, coins, field_kept, kept_aside,
                             not_replaced, save_loads, setting_kept, survives)

GROUPS = ("save", "settings", "consent", "accessibility", "tuning", "lists", "written")

DEEP = 100_000
DEEP_ARRAY = "[" * DEEP + "]" * DEEP
UNCLOSED = "[" * DEEP
BOM = b"\xef\xbb\xbf"
HUGE_PADDING = 64 * 1024 * 1024  # bytes of blanks after a valid record: far past any sane size limit
INT_MAX = 2**31 - 1

SAVE = "SaveData.json"
SETTINGS = "Settings.json"
CONSENT = "consent.json"
ACCESSIBILITY = "Accessibility.json"
REMOTE = "remote_config.json"
CONFIG = "tuning-under-test.json"  # the --config file's name, which the log must show

# A save of a player some way in: past the tutorials, with 4242 coins that must survive any damage elsewhere.
GOOD_SAVE = {
    "coins": 0, "saveVersion": "0.3",
    "levelPack": {"overallLevel": 7, "tutorialLevel": 3, "allTutorialsFinished": True, "basicLevel": 4,
                  "lostInARow": 0, "levelBuffer": []},
    "playerName": "Ada", "currentSkinName": "Wheel", "currentCharSkinName": "Stickman", "experience": 60,
    "xpLevel": 2, "freshInstall": False, "chestGamesPlayed": 1, "keyCount": 2, "chestGameFirstPlay": False,
    "environmentStageId": 1, "environmentId": 0, "transitionLevelActive": False,
    "currency": [{"currencyType": 0, "amount": 4242}, {"currencyType": 1, "amount": 35}],
    "unlockedAdSkins": [], "unlockedVehicles": ["Wheel"], "unlockedCharSkins": ["Stickman"],
    "unlockedEmotes": ["DefaultEmote"], "randomizedContentSets": [], "showedRateUs": False,
    "speedUpgradeLevel": 1, "flipRewardUpgradeLevel": 1, "startBoostUpgradeLevel": 1, "playerSkill": 0.9,
}
GOOD_SAVE_TEXT = json.dumps(GOOD_SAVE, indent=4)
GOOD_SETTINGS_TEXT = json.dumps({"audioEnabled": True, "vibrationsEnabled": True}, indent=4)
GOOD_ACCESSIBILITY_TEXT = json.dumps({"reducedMotion": True, "colorBlindTrack": True, "largerText": True}, indent=2)
GOOD_TUNING_TEXT = json.dumps({"pawnSpeedBase": 105.0, "trackMinLength": 18, "trackMaxLength": 24})


def save_with(raw=None, **changes):
    """The good save with some fields replaced (`levelPack_x` is a field of the level pack); `raw` maps a field
    to text put in as written, for values json cannot produce (1e400, deep nesting)."""
    save = json.loads(GOOD_SAVE_TEXT)
    for key, value in {**changes, **{k: f"@@{k}@@" for k in (raw or {})}}.items():
        target, name = (save["levelPack"], key[len("levelPack_"):]) if key.startswith("levelPack_") else (save, key)
        target[name] = value
    text = json.dumps(save, indent=4)
    for key, value in (raw or {}).items():
        text = text.replace(f'"@@{key}@@"', value)
    return text


def tuning(**fields):
    return json.dumps(fields)


def pattern(name):
    return name.replace(".", r"\.")


def with_key(text, key, value_text):
    """A JSON object's text with one more key, whatever bytes its value is."""
    end = text.rindex(b"}" if isinstance(text, bytes) else "}")
    return text[:end] + (b', "%s": %s}' % (key.encode(), value_text) if isinstance(text, bytes)
                         else f', "{key}": {value_text}}}')


KEPT = (coins(4242), field_kept("levelPack.overallLevel", 7), save_loads)


def file_kind_cases(prefix, group, name, as_config=False, checks=()):
    """Something other than a readable file where the game reads `name`; the log must name the file."""
    kinds = [
        ("directory", "is a directory holding a file", Directory(), (survives(name),)),
        ("fifo", "is a FIFO nobody writes to", Fifo(), ()),
        ("symlink_elsewhere", "links to a non-JSON file outside the data folder", SymlinkTo("outside"), ()),
        ("symlink_loop", "is a symlink to itself", SymlinkTo("loop"), ()),
        ("dev_zero", "links to /dev/zero (endless)", SymlinkTo("/dev/zero"), ()),
        ("unreadable", "has mode 000", Unreadable(b"{}"), ()),
    ]
    return [Case(f"{prefix}.{kind}", group, f"{name} {about}", names=(pattern(name),), checks=(*checks, *extra),
                 **({"config": content} if as_config else {"files": {name: content}}))
            for kind, about, content, extra in kinds]


def text_cases(prefix, group, name, good_text, checks_for=lambda content: (), as_config=False):
    """Damaged text where the game reads `name`; the log must name the file."""
    kinds = [
        ("truncated", "cut off half way", good_text[: len(good_text) // 2]),
        ("empty", "an empty file", ""),
        ("not_an_object", "a JSON array instead of an object", "[1, 2, 3]"),
        ("deep_document", f"{DEEP:,} nested arrays", DEEP_ARRAY),
        ("deep_unclosed", f"{DEEP:,} opening brackets, never closed", UNCLOSED),
        ("invalid_utf8", "bytes that are not UTF-8 inside a string",
         with_key(good_text.encode(), "x", b'"\xff\xfe\xc3"')),
        ("nan_literal", "a bare NaN, which JSON does not have", with_key(good_text, "x", "NaN")),
    ]
    cases = [Case(f"{prefix}.{kind}", group, f"{name}: {about}", names=(pattern(name),), checks=checks_for(content),
                  **({"config": content} if as_config else {"files": {name: content}}))
             for kind, about, content in kinds]
    huge = good_text.encode() + b" " * HUGE_PADDING
    cases.append(Case(f"{prefix}.huge_file", group, f"{name}: a valid record and {HUGE_PADDING >> 20} MB of blanks",
                      names=(pattern(name),), **({"config": huge} if as_config else {"files": {name: huge}})))
    return cases


SAVE_CASES = [
    *text_cases("save", "save", SAVE, GOOD_SAVE_TEXT, lambda content: (kept_aside(SAVE, content), save_loads)),
    *file_kind_cases("save", "save", SAVE),
    Case("save.bom", "save", "a valid save behind a UTF-8 byte-order mark: read as the save",
         {SAVE: BOM + GOOD_SAVE_TEXT.encode()}, checks=(*KEPT, not_replaced(SAVE))),
    Case("save.bad_player_name", "save", "playerName is a number; everything else is fine",
         {SAVE: save_with(playerName=12345)}, names=("playerName",), checks=KEPT),
    Case("save.wrong_types", "save", "level counters, lists and switches of the wrong types",
         {SAVE: save_with(levelPack_tutorialLevel="three", xpLevel=[], keyCount={}, freshInstall="no",
                          unlockedVehicles="Wheel", levelPack_levelBuffer=7)},
         names=("levelPack.tutorialLevel", "xpLevel", "keyCount", "unlockedVehicles"), checks=KEPT),
    Case("save.huge_numbers", "save", "counters beyond the 32-bit range",
         {SAVE: save_with(levelPack_basicLevel=1e30, keyCount=99999999999, experience=-1e300)},
         names=("levelPack.basicLevel", "keyCount", "experience"), checks=KEPT),
    # A number beyond the double range, or nesting past the reader's depth limit, makes the whole document
    # unreadable: the save starts over and the damaged file is kept beside it for recovery.
    Case("save.number_overflow", "save", "1e400 (beyond the double range) in a float field and in a balance",
         OVERFLOWING_SAVE := {SAVE: save_with(raw={"playerSkill": "1e400", "currency":
                                                   '[{"currencyType": 0, "amount": 4242}, '
                                                   '{"currencyType": 1, "amount": 1e400}]'})},
         names=(pattern(SAVE),), checks=(kept_aside(SAVE, OVERFLOWING_SAVE[SAVE]), save_loads)),
    Case("save.nan_like", "save", "\"NaN\" and \"Infinity\" as strings in number fields",
         {SAVE: save_with(playerSkill="NaN", experience="Infinity", levelPack_basicLevel="-Infinity")},
         names=("playerSkill", "experience", "levelPack.basicLevel"), checks=KEPT),
    Case("save.deep_value", "save", f"playerName is {DEEP:,} nested arrays",
         DEEP_SAVE := {SAVE: save_with(raw={"playerName": DEEP_ARRAY})}, names=(pattern(SAVE),),
         checks=(kept_aside(SAVE, DEEP_SAVE[SAVE]), save_loads)),
    Case("save.bad_version_type", "save", "saveVersion is a number", {SAVE: save_with(saveVersion=3)},
         names=("saveVersion",), checks=KEPT),
    Case("save.bad_balance_entry", "save", "the gem balance entry is damaged; the coin entry is fine",
         {SAVE: save_with(currency=[{"currencyType": 0, "amount": 4242}, {"currencyType": "gems", "amount": 5}])},
         names=("currency",), checks=KEPT),
    Case("save.negative_levels_race", "save", "negative level counters, then a race",
         {SAVE: save_with(levelPack_overallLevel=-5, levelPack_tutorialLevel=-1, levelPack_basicLevel=-7,
                          environmentId=-3, environmentStageId=-2)},
         race=True, names=("overallLevel|tutorialLevel|basicLevel|environment",),
         checks=(coins(4242, at_least=True), save_loads)),
    Case("save.int_max_race", "save", "every counter at the 32-bit maximum, then a race",
         {SAVE: save_with(levelPack_overallLevel=INT_MAX, levelPack_basicLevel=INT_MAX, experience=INT_MAX,
                          xpLevel=INT_MAX, keyCount=INT_MAX, chestGamesPlayed=INT_MAX, levelPack_lostInARow=INT_MAX,
                          environmentId=INT_MAX, environmentStageId=INT_MAX)},
         race=True, checks=(coins(4242, at_least=True), save_loads)),
    Case("save.huge_balance_race", "save", "balances of 1e308, then a race that adds coins",
         {SAVE: save_with(currency=[{"currencyType": 0, "amount": 1e308}, {"currencyType": 1, "amount": 1e308}])},
         race=True, checks=(save_loads, coins(1e308, at_least=True))),
]

# Bad bytes cost only the text they sit in: in a key the save does not have, nothing at all.
SAVE_CASES = [case if case.name != "save.invalid_utf8" else
              Case("save.invalid_utf8", "save", "bytes that are not UTF-8 in a key the save does not have: ignored",
                   {SAVE: with_key(GOOD_SAVE_TEXT.encode(), "x", b'"\xff\xfe\xc3"')},
                   checks=(*KEPT, not_replaced(SAVE)))
              for case in SAVE_CASES]

SETTINGS_CASES = [
    *text_cases("settings", "settings", SETTINGS, GOOD_SETTINGS_TEXT, lambda content: (kept_aside(SETTINGS, content),)),
    *file_kind_cases("settings", "settings", SETTINGS),
    Case("settings.bom", "settings", "valid settings behind a byte-order mark: read as the settings",
         {SETTINGS: BOM + GOOD_SETTINGS_TEXT.encode()},
         checks=(not_replaced(SETTINGS), setting_kept("vibrationsEnabled", True))),
    Case("settings.bad_type", "settings", "audioEnabled is a string; vibrationsEnabled is fine",
         {SETTINGS: '{"audioEnabled": "yes", "vibrationsEnabled": true}'}, names=("audioEnabled",),
         checks=(not_replaced(SETTINGS), setting_kept("vibrationsEnabled", True))),
    Case("settings.deep_value", "settings", f"audioEnabled is {DEEP:,} nested arrays: the file is unreadable",
         DEEP_SETTINGS := {SETTINGS: f'{{"audioEnabled": {DEEP_ARRAY}, "vibrationsEnabled": true}}'},
         names=(pattern(SETTINGS),), checks=(kept_aside(SETTINGS, DEEP_SETTINGS[SETTINGS]),)),
]

CONSENT_CASES = [
    Case("consent.truncated", "consent", "cut off half way", {CONSENT: '{"dataProcessingConsent": tr'},
         names=(pattern(CONSENT),)),
    Case("consent.deep_document", "consent", f"{DEEP:,} nested arrays", {CONSENT: DEEP_ARRAY},
         names=(pattern(CONSENT),)),
    Case("consent.huge_file", "consent", f"valid consent and {HUGE_PADDING >> 20} MB of blanks",
         {CONSENT: b'{"dataProcessingConsent": true}' + b" " * HUGE_PADDING}, names=(pattern(CONSENT),)),
    *file_kind_cases("consent", "consent", CONSENT),
]

# The accessibility options in their own file: whatever is wrong with it, every option reads off and the game
# plays on, a race included.
ACCESSIBILITY_CASES = [
    *text_cases("accessibility", "accessibility", ACCESSIBILITY, GOOD_ACCESSIBILITY_TEXT),
    *file_kind_cases("accessibility", "accessibility", ACCESSIBILITY),
    Case("accessibility.wrong_types_race", "accessibility", "options of the wrong kind, then a race",
         {ACCESSIBILITY: '{"reducedMotion": "yes", "colorBlindTrack": 1, "largerText": [true]}', SAVE: GOOD_SAVE_TEXT},
         race=True, names=("reducedMotion", "colorBlindTrack", "largerText")),
]

TUNING_CASES = [
    *text_cases("tuning", "tuning", CONFIG, GOOD_TUNING_TEXT, as_config=True),
    *file_kind_cases("tuning", "tuning", CONFIG, as_config=True),
    *[case for case in file_kind_cases("tuning.remote_config", "tuning", REMOTE) if "unreadable" not in case.name],
    Case("tuning.missing_file", "tuning", "--config names a file that does not exist", config=Missing(),
         names=(pattern(CONFIG),)),
    Case("tuning.bom", "tuning", "a valid record behind a byte-order mark: applied",
         config=BOM + GOOD_TUNING_TEXT.encode()),
    Case("tuning.wrong_types", "tuning", "a number field holds a string, a whole-number field a fraction",
         config=tuning(pawnSpeedBase="fast", trackMinLength=20.5, swordCount=[8], trackRhythmList=3),
         names=("pawnSpeedBase", "trackMinLength", "swordCount", "trackRhythmList")),
    Case("tuning.nan_like", "tuning", "\"NaN\" and \"Infinity\" strings and null in number fields",
         config='{"pawnSpeedBase": "NaN", "magnetRange": "Infinity", "comboModeTime": null}',
         names=("pawnSpeedBase", "magnetRange", "comboModeTime")),
    Case("tuning.number_overflow", "tuning", "1e400 (beyond the double range) in a number field",
         config='{"landingBoost": 1e400, "trackMinLength": 18}', names=(f"landingBoost|{pattern(CONFIG)}",)),
    Case("tuning.int_overflow", "tuning", "whole numbers beyond the 32-bit range",
         config=tuning(maxCombo=1e20, trackMinLength=2**31, swordCount=-2**40),
         names=("maxCombo", "trackMinLength", "swordCount")),
    Case("tuning.deep_value", "tuning", f"pawnSpeedBase is {DEEP:,} nested arrays: the record is refused",
         config=f'{{"pawnSpeedBase": {DEEP_ARRAY}}}', names=(f"pawnSpeedBase|tuning|{pattern(CONFIG)}",)),
    Case("tuning.out_of_range", "tuning", "numbers of the right type far outside any sane range",
         config=tuning(pawnSpeedBase=1e30, trackMinLength=-5, environmentStageCount=0, swordCount=1_000_000_000,
                       opponentSpawnGap=-1, magnetRange=-100.0, comboModeTime=-3.0, rewardGoal=0),
         names=("pawnSpeedBase", "trackMinLength", "environmentStageCount", "swordCount", "opponentSpawnGap",
                "magnetRange", "rewardGoal")),
    Case("tuning.endless_track_race", "tuning", "a track of a hundred million pieces, then a race",
         {SAVE: GOOD_SAVE_TEXT}, race=True,
         config=tuning(trackMinLength=100_000_000, trackMaxLength=100_000_000, trackIntroLength=100_000_000),
         names=("trackMinLength", "trackMaxLength", "trackIntroLength")),
    Case("tuning.negative_lengths_race", "tuning", "negative lengths, gaps and paddings, then a race",
         {SAVE: GOOD_SAVE_TEXT}, race=True,
         config=tuning(trackIntroLength=-3, trackOutroLength=-3, trackMinLength=-10, trackMaxLength=-10,
                       trackLengthIncreasePeriod=-1, opponentSpawnMinPadding=9, opponentSpawnMaxPadding=8,
                       opponentSpawnGap=-2, powerUpSpawnGap=-1, keyCollectCapOnTrack=-1),
         names=("trackIntroLength", "trackMinLength", "opponentSpawnGap")),
    Case("tuning.extreme_speeds_race", "tuning", "speeds a million times the default, then a race",
         {SAVE: GOOD_SAVE_TEXT}, race=True,
         config=tuning(pawnSpeedBase=1e8, playerAccelerationSpeed=1e6, opponentAccelerationSpeed=1e6,
                       pawnSpeedDownhillMax=1e8, landingBoost=1e8),
         names=("pawnSpeedBase", "playerAccelerationSpeed")),
]

LIST_DOCUMENTS = {  # key -> (what a message about it says, a valid document)
    "contentSetList": ("contentSetList|CONTENT SET LIST",
                       {"Items": [{"startLevel": 0, "useInRandomizedList": True, "contents": ["ConeSlalom"]}]}),
    "tutorialList": ("tutorialList|TUTORIAL LEVEL LIST",
                     {"Items": [{"trackPieces": [{"shape": 0}, {"shape": 4}, {"shape": 1}]}]}),
    "trackRhythmList": ("trackRhythmList|RHYTHM LIST", {"Items": ["COOJVcoore"]}),
    "trackBonusRhythmList": ("trackBonusRhythmList|RHYTHM LIST", {"Items": ["ce"]}),
    "randomCurrencyAmountJson": ("randomCurrencyAmountJson|CURRENCY AMOUNT", {"currencyAmount": [20, 35, 75]}),
}


def list_document_cases():
    """The same damage to each document the tuning record carries as JSON text."""
    cases = []
    for key, (message, good) in LIST_DOCUMENTS.items():
        text = json.dumps(good)
        (array_key,) = good
        damaged = [
            ("truncated", "cut off half way", text[: len(text) // 2]),
            ("not_an_object", "a JSON array instead of the envelope", "[1, 2]"),
            ("wrong_element", "elements of the wrong type", json.dumps({array_key: [42, None, {"x": []}]})),
            ("deep_document", f"{DEEP:,} nested arrays", DEEP_ARRAY),
            ("deep_element", f"an element {DEEP:,} arrays deep", f'{{"{array_key}": [{DEEP_ARRAY}]}}'),
        ]
        cases += [Case(f"lists.{key}.{kind}", "lists", f"{key}: {about}", config=tuning(**{key: document}),
                       names=(message,)) for kind, about, document in damaged]
        cases.append(Case(f"lists.{key}.not_a_string", "lists", f"{key} is a number, not JSON text",
                          config=tuning(**{key: 42}), names=(key,)))
    return cases


LIST_CASES = [
    *list_document_cases(),
    Case("lists.randomCurrencyAmountJson.empty", "lists", "no coin amounts at all: the chest game has no prize",
         config=tuning(randomCurrencyAmountJson='{"currencyAmount": []}'), names=("CURRENCY AMOUNT|randomCurrency",)),
    Case("lists.randomCurrencyAmountJson.out_of_range", "lists", "negative and huge coin amounts",
         config=tuning(randomCurrencyAmountJson='{"currencyAmount": [-100, 1e20, 50]}'),
         names=("CURRENCY AMOUNT|randomCurrency",)),
    Case("lists.tutorialList.bad_shapes_race", "lists", "a tutorial level with shapes 999 and -1, raced",
         config=tuning(tutorialList=json.dumps({"Items": [{"trackPieces": [
             {"shape": 0}, {"shape": 999}, {"shape": -1}, {"shape": 4, "contentKey": "NoSuchContent"},
             {"shape": 1}]}]})),
         race=True, names=("(?i)tutorial|shape",)),
    Case("lists.tutorialList.no_finish_race", "lists", "a tutorial level without a finish piece, raced",
         config=tuning(tutorialList=json.dumps({"Items": [{"trackPieces": [
             {"shape": 0}, {"shape": 4}, {"shape": 4}]}]})),
         race=True, names=("(?i)tutorial|finish",)),
    Case("lists.trackRhythmList.odd_characters_race", "lists", "rhythms of control and unknown characters, raced",
         {SAVE: GOOD_SAVE_TEXT}, race=True,
         config=tuning(trackRhythmList=json.dumps({"Items": ["\u0001\u007f~~zz\u00e9", "TTTTTTTTTT"]}))),
    Case("lists.contentSetList.extreme_levels_race", "lists", "sets from level 2^31-1 and -5, unknown names, raced",
         {SAVE: GOOD_SAVE_TEXT}, race=True,
         config=tuning(contentSetList=json.dumps({"Items": [
             {"startLevel": INT_MAX, "contents": ["ConeSlalom"]}, {"startLevel": -5, "contents": ["NoSuchContent"]},
             {"startLevel": 0, "useInRandomizedList": False, "contents": []}]}))),
]

# A fresh folder makes the game write its save and settings at once; a race writes the save again and appends
# to the analytics file.
WRITTEN_CASES = [
    Case(f"written.{name}{suffix}", "written", f"{name} is planted as a symlink to a file outside the data folder",
         {name: SymlinkTo("outside"), **({SAVE: GOOD_SAVE_TEXT} if race else {})}, race=race)
    for name, suffix, race in (("SaveData.json.tmp", "", False), ("Settings.json.tmp", "", False),
                               ("dashvale.log", "", False), ("analytics.jsonl", "", True),
                               ("SaveData.json.tmp", "_after_race", True))
]

CASES = [*SAVE_CASES, *SETTINGS_CASES, *CONSENT_CASES, *ACCESSIBILITY_CASES, *TUNING_CASES, *LIST_CASES,
         *WRITTEN_CASES]
