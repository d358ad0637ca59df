#!/usr/bin/env python3
"""Writes the layouts of the settings window, the level list panel and the rating dialog
(assets/Prefabs/SettingsWindow.json, LevelListWidget.json, RateUsWidget.json).

The layouts are content like any other prefab; this script only saves typing the repeated
parts (rows of switches, buttons with a label). Run it after changing it:
    python3 tools/window_prefabs.py
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Prefabs")
INK = "#2C4A7A"
BLUE = "#5B8FDC"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    return {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "pos": list(pos), "size": list(size)}


def stretch(size=(0, 0)):
    r = {"stretch": True}
    if size != (0, 0):
        r["size"] = list(size)
    return r


def obj(name, r, components=(), children=(), active=True):
    o = {"name": name, "rect": r, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


def image(sprite=None, color=None, raycast=False):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = "Sprites/UI/" + sprite
    if color:
        c["color"] = color
    return c


def text(value="", size=48, color=INK, align="Center", bold=False, wrap=False, min_size=None):
    return {"type": "Text", "text": value, "font": "NotoSans-Bold" if bold else "NotoSans-Regular",
            "fontSize": size, "enableAutoSizing": True, "fontSizeMin": min_size or max(18, size // 2),
            "fontSizeMax": size, "alignment": align, "color": color, "raycastTarget": False,
            "enableWordWrapping": wrap}


def localized(string_id):
    return {"type": "LocalizedItem", "stringId": string_id}


def label(name, string_id, r, size=48, color=INK, align="Center", bold=False):
    comps = [text("", size, color, align, bold)]
    if string_id:
        comps.append(localized(string_id))
    return obj(name, r, comps)


def wide_button(name, string_id, pos, size=(760, 120), sprite="button_wide", color="#FFFFFF"):
    return obj(name, rect((0.5, 1), pivot=(0.5, 0.5), pos=pos, size=size),
               [image(sprite, raycast=True), {"type": "Button"}],
               [label("Text", string_id, stretch((-60, -20)), 44, color, bold=True)])


def round_button(name, icon, r):
    return obj(name, r, [image("button_round", raycast=True), {"type": "Button"}],
               [obj("Icon", rect(size=(84, 84)), [image(icon)])])


# ------------------------------------------------------------------ settings window

def switch_row(name, string_id, y, path):
    base = f"Content/{name}/Switch"
    switch = obj("Switch", rect((1, 0.5), pivot=(1, 0.5), pos=(-40, 0), size=(200, 100)),
                 [image("switch_track", color="#9AA6B8", raycast=True), {"type": "Button"},
                  {"type": "Switcher", "leftTransform": f"{base}/Left",
                   "rightTransform": f"{base}/Right", "buttonTransform": f"{base}/Knob",
                   "leftImage": f"{base}/OffPicture", "rightImage": f"{base}/OnPicture",
                   "buttonImage": f"{base}/Knob", "switchSpeed": 500, "notUseDefaultState": True,
                   "useColor": True, "leftColor": "#9AA6B8", "rightColor": "#4CC25A"}],
                 [obj("Left", rect(pos=(-50, 0), size=(10, 10))),
                  obj("Right", rect(pos=(50, 0), size=(10, 10))),
                  obj("OffPicture", rect(size=(80, 80)), [image("switch_knob_off")], active=False),
                  obj("OnPicture", rect(size=(80, 80)), [image("switch_knob_on")], active=False),
                  obj("Knob", rect(pos=(-50, 0), size=(80, 80)), [image("switch_knob_off")])])
    return obj(name, rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, y), size=(900, 130)),
               [image("row_panel", raycast=False)],
               [label("Label", string_id, rect((0, 0.5), pivot=(0, 0.5), pos=(50, 0), size=(560, 100)),
                      48, INK, "Left"), switch])


def list_panel(name, title_id, item_template, list_components, extra=()):
    """A dimmed full-screen panel holding a titled, scrolling list and a close button."""
    return obj(name, stretch(), [image(color="#1B2A448C", raycast=True)], [
        obj("Panel", rect(size=(920, 1500)), [image("panel", raycast=True)], [
            label("Title", title_id, rect((0.5, 1), pivot=(0.5, 1), pos=(60, -40), size=(660, 110)),
                  60, INK, bold=True),
            round_button("ButtonClose", "icon_back",
                         rect((0, 1), pivot=(0.5, 0.5), pos=(90, -95), size=(120, 120))),
            obj("List", rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -60), size=(840, 1220)),
                [{"type": "RectMask"}, image(color="#FFFFFF00", raycast=True),
                 {"type": "ScrollList", "spacing": 16, "paddingTop": 10, "paddingBottom": 10}]
                + list_components,
                [item_template]),
            *extra,
        ])
    ], active=False)


def settings_window():
    rows = [("MusicRow", "settings_music"), ("SoundRow", "settings_sound"),
            ("VibrationRow", "settings_vibration"), ("RelaxedRow", "settings_relaxed")]
    content = [switch_row(n, sid, -330 - i * 150, "") for i, (n, sid) in enumerate(rows)]
    y = -330 - len(rows) * 150 - 30
    language = obj("ButtonLanguage", rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, y), size=(900, 130)),
                   [image("row_panel", raycast=True), {"type": "Button"}],
                   [label("Label", "settings_language",
                          rect((0, 0.5), pivot=(0, 0.5), pos=(50, 0), size=(380, 100)), 48, INK, "Left"),
                    obj("Current", rect((1, 0.5), pivot=(1, 0.5), pos=(-50, 0), size=(440, 100)),
                        [text("", 46, BLUE, "Right", bold=True)])])
    content.append(language)
    y -= 170
    for name, sid in [("ButtonContact", "settings_contact_us"), ("ButtonPrivacy", "settings_privacy_policy"),
                      ("ButtonAgreement", "settings_user_agreement")]:
        content.append(wide_button(name, sid, (0, y), (900, 120), sprite="button_light", color=INK))
        y -= 140
    y -= 10
    content.append(wide_button("ButtonBackup", "settings_backup", (-215, y), (430, 120)))
    content.append(wide_button("ButtonRestore", "settings_restore", (215, y), (430, 120)))
    y -= 130
    content.append(obj("Message", rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(940, 150)),
                       [text("", 34, INK, "Center", wrap=True, min_size=20)], active=False))
    content.append(wide_button("ButtonSwitchLanguage", "settings_language", (0, y - 200)))

    language_item = obj("LanguageItem", rect(size=(840, 110)),
                        [image("row_panel", raycast=True), {"type": "Button"},
                         {"type": "LanguageItem", "label": "LanguagePanel/Panel/List/LanguageItem/Label",
                          "button": "LanguagePanel/Panel/List/LanguageItem",
                          "selectedMark": "LanguagePanel/Panel/List/LanguageItem/Selected"}],
                        [obj("Label", stretch((-160, -10)), [text("", 46, INK, "Left")]),
                         obj("Selected", rect((1, 0.5), pivot=(1, 0.5), pos=(-30, 0), size=(70, 70)),
                             [image("icon_check")])], active=False)
    backup_item = obj("BackupItem", rect(size=(840, 110)),
                      [image("row_panel", raycast=True), {"type": "Button"},
                       {"type": "BackupItem", "label": "RestorePanel/Panel/List/BackupItem/Label",
                        "button": "RestorePanel/Panel/List/BackupItem"}],
                      [obj("Label", stretch((-80, -10)), [text("", 38, INK, "Left")])], active=False)
    lang_path = "LanguagePanel/Panel/List"
    backup_path = "RestorePanel/Panel/List"
    root_components = [
        image(color="#F4F7FC", raycast=True),
        {"type": "SettingsWindow",
         "musicSwitcher": "Content/MusicRow/Switch", "soundSwitcher": "Content/SoundRow/Switch",
         "vibrationSwitcher": "Content/VibrationRow/Switch", "relaxedSwitcher": "Content/RelaxedRow/Switch",
         "buttonBack": "ButtonBack", "buttonSwitchLanguage": "Content/ButtonSwitchLanguage",
         "buttonContact": "Content/ButtonContact", "buttonPrivacy": "Content/ButtonPrivacy",
         "buttonAgreement": "Content/ButtonAgreement", "messageText": "Content/Message"},
        {"type": "LanguagePicker", "buttonLanguage": "Content/ButtonLanguage",
         "currentLanguageText": "Content/ButtonLanguage/Current", "panel": "LanguagePanel",
         "buttonClose": "LanguagePanel/Panel/ButtonClose", "list": lang_path},
        {"type": "ProgressBackup", "window": "", "buttonBackup": "Content/ButtonBackup",
         "buttonRestore": "Content/ButtonRestore", "restorePanel": "RestorePanel",
         "buttonCloseRestore": "RestorePanel/Panel/ButtonClose", "restoreList": backup_path,
         "presenter": backup_path, "restoreEmptyText": "RestorePanel/Panel/Empty"},
    ]
    return obj("SettingsWindow", stretch(), root_components, [
        label("Title", "settings_title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -60), size=(700, 140)),
              72, INK, bold=True),
        round_button("ButtonBack", "icon_back", rect((0, 1), pivot=(0.5, 0.5), pos=(110, -130), size=(150, 150))),
        obj("Content", stretch(), [], content),
        list_panel("LanguagePanel", "settings_language", language_item,
                   [{"type": "LanguagePresenter"},
                    {"type": "IQCollectionScroller", "scroller": lang_path,
                     "viewPrefab": f"{lang_path}/LanguageItem", "presenter": lang_path, "levelSize": 110}]),
        list_panel("RestorePanel", "settings_restore", backup_item,
                   [{"type": "BackupPresenter"},
                    {"type": "IQCollectionScroller", "scroller": backup_path,
                     "viewPrefab": f"{backup_path}/BackupItem", "presenter": backup_path, "levelSize": 110}],
                   extra=[obj("Empty", rect(pos=(0, 0), size=(760, 400)),
                              [text("", 40, INK, "Center", wrap=True, min_size=20)], active=False)]),
    ], active=False)


# ------------------------------------------------------------------ level list

def level_cell():
    b = "Panel/List/LevelCell"
    return obj("LevelCell", rect((0, 0), (0, 1), size=(-24, -24)),
               [image("level_cell", raycast=True), {"type": "Button"},
                {"type": "LevelCollectionItem", "levelNumberText": f"{b}/Number",
                 "levelNumberTextSmall": f"{b}/Complete/Small", "timerText": f"{b}/Complete/Time",
                 "errorText": f"{b}/Error/Text", "levelComplete": f"{b}/Complete",
                 "activeObject": f"{b}/Open", "deActiveObject": f"{b}/Locked", "current": f"{b}/Current",
                 "error": f"{b}/Error", "levelIconImage": f"{b}/Icon", "button": b}],
               [obj("Open", stretch(), [image("level_cell")]),
                obj("Locked", stretch(), [image("level_cell_locked")],
                    [obj("Lock", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 22), size=(80, 80)), [image("icon_lock")])]),
                obj("Icon", stretch((-40, -40)), [{"type": "RawImage", "raycastTarget": False}]),
                obj("Number", stretch((-20, -60)), [text("", 96, INK, "Center", bold=True, min_size=28)]),
                obj("Complete", stretch(), [], [
                    obj("Check", rect((1, 1), pivot=(0.5, 0.5), pos=(-34, -34), size=(64, 64)), [image("icon_check")]),
                    obj("Small", rect((0, 1), pivot=(0.5, 0.5), pos=(52, -40), size=(90, 56)),
                        [image(color="#FFFFFFD0")], []),
                    obj("Time", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(180, 54)),
                        [text("", 36, INK, "Center", bold=True)]),
                ]),
                obj("Current", stretch((8, 8)), [image("level_cell_current")]),
                obj("Error", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 80), size=(240, 50)), [], [
                    obj("Text", stretch(), [text("", 28, "#C0392B", "Center")])])],
               active=False)


def fix_small_label(cell):
    # The small number sits on a light badge in the picture's corner: a text on the badge.
    complete = next(c for c in cell["children"] if c["name"] == "Complete")
    small = next(c for c in complete["children"] if c["name"] == "Small")
    small["components"] = [text("", 34, INK, "Center", bold=True)]
    return cell


def level_list_widget():
    scroller = "Panel/List"
    row = obj("Row", rect(size=(960, 300)),
              [{"type": "LevelGroupItem", "levelCollectionItemPrefab": "Panel/List/LevelCell"}], active=False)
    coming = obj("ComingSoonRow", rect(size=(960, 1)), [{"type": "ComingSoonCollectionItem"}], active=False)
    return obj("LevelListWidget", rect((0, 0), (1, 1), pivot=(0.5, 0), pos=(0, 0), size=(0, -220)),
               [image(color="#F4F7FCF2", raycast=True),
                {"type": "LevelListWidget", "scroller": scroller}], [
        label("Title", "level_list_title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(800, 110)),
              60, INK, bold=True),
        obj("Panel", rect((0, 0), (1, 1), pivot=(0.5, 0.5), pos=(0, -65), size=(-60, -170)), [], [
            obj("List", stretch(),
                [{"type": "RectMask"}, image(color="#FFFFFF00", raycast=True),
                 {"type": "ScrollList", "spacing": 0, "paddingTop": 10, "paddingBottom": 40},
                 {"type": "CollectionScroller", "scroller": scroller,
                  "LevelGroupItemPrefab": "Panel/List/Row", "ComingSoonPrefab": "Panel/List/ComingSoonRow",
                  "levelSize": 300}],
                [fix_small_label(level_cell()), row, coming]),
        ]),
    ], active=False)


# ------------------------------------------------------------------ rating dialog

def rate_us_widget():
    stars = []
    for i in range(5):
        x = (i - 2) * 130
        stars.append(obj(f"Star{i + 1}", rect(pos=(x, 40), size=(120, 120)),
                         [image("star_empty", raycast=True), {"type": "Button"},
                          {"type": "Star", "active": f"Panel/Stars/Star{i + 1}/On", "deactive": None}],
                         [obj("On", stretch(), [image("star")], active=False)]))
    star_paths = [f"Panel/Stars/Star{i + 1}" for i in range(5)]
    return obj("RateUsWidget", stretch(), [
        image(color="#1B2A448C", raycast=True),
        {"type": "RateUsWidget", "stars": [p + "/On" for p in star_paths], "starButtons": star_paths,
         "buttonRate": "Panel/ButtonRate", "buttonExit": "Panel/ButtonLater"}], [
        obj("Panel", rect(size=(860, 780)), [image("panel", raycast=True)], [
            label("Title", "rate_us_title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(760, 110)),
                  62, INK, bold=True),
            obj("Message", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -170), size=(740, 150)),
                [text("", 40, INK, "Center", wrap=True, min_size=22), localized("rate_us_message")]),
            obj("Stars", rect(pos=(0, -20), size=(700, 160)), [], stars),
            wide_button("ButtonRate", "rate_us_button", (0, -560), (480, 120)),
            obj("ButtonLater", rect((0.5, 1), pivot=(0.5, 0.5), pos=(0, -690), size=(400, 90)),
                [image(color="#FFFFFF00", raycast=True), {"type": "Button"}],
                [label("Text", "rate_us_later", stretch(), 38, BLUE)]),
        ]),
    ], active=False)


def fix_rate_button(dialog):
    panel = dialog["children"][0]
    rate = next(c for c in panel["children"] if c["name"] == "ButtonRate")
    rate["rect"] = rect((0.5, 0.5), pivot=(0.5, 0.5), pos=(0, -200), size=(480, 120))
    return dialog


def write(name, prefab):
    path = os.path.join(ROOT, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(prefab, f, indent=2, ensure_ascii=False)
        f.write("\n")
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    write("SettingsWindow", settings_window())
    write("LevelListWidget", level_list_widget())
    write("RateUsWidget", fix_rate_button(rate_us_widget()))
