#!/usr/bin/env python3
"""Writes the room's shop, heart counter, selection panels and pet edit dialog templates (UI/*.json)
from the layout below, so the panels share one look. Run from this folder: python3 make_panels.py
Units are the canvas's 1080 x 1920 reference pixels."""
import json

CREAM = (1.0, 0.9725, 0.9255, 1.0)
CARD = (0.996, 0.918, 0.847, 1.0)
BROWN = (0.4314, 0.298, 0.2275, 1.0)
SOFT = (0.62, 0.49, 0.40, 1.0)
PINK = (0.949, 0.447, 0.498, 1.0)
GREEN = (0.49, 0.74, 0.45, 1.0)
BLUE = (0.45, 0.66, 0.90, 1.0)
ORANGE = (0.97, 0.66, 0.36, 1.0)
TRACK = (0.92, 0.85, 0.78, 1.0)
PILL = (0.30, 0.22, 0.24, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)
DIM = (0.16, 0.10, 0.08, 0.45)
INPUT = (1.0, 1.0, 1.0, 1.0)

UL, UC, UR, ML, MC, MR = 0, 1, 2, 3, 4, 5


def v2(x, y):
    return {"x": x, "y": y}


def col(c):
    return {"r": c[0], "g": c[1], "b": c[2], "a": c[3]}


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": v2(*anchor), "anchorMax": v2(*(anchor_max or anchor)),
            "pivot": v2(*pivot), "anchoredPosition": v2(*pos), "sizeDelta": v2(*size)}


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1))


def image(color=WHITE, sprite="", radius=0, raycast=False, aspect=False):
    return {"type": "Image", "sprite": sprite, "color": col(color), "raycastTarget": raycast,
            "preserveAspect": aspect, "cornerRadius": radius}


def text(t, size=36, color=BROWN, align=MC, wrap=True):
    return {"type": "Text", "text": t, "fontSize": size, "color": col(color), "alignment": align, "wrap": wrap}


def obj(name, *components, children=(), active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def label(name, t, pos, size, font=36, color=BROWN, align=ML, anchor=(0, 1), pivot=(0, 1)):
    return obj(name, rect(pos, size, anchor, pivot), text(t, font, color, align))


def button(name, pos, size, color, caption=None, icon=None, font=38, anchor=(1, 1), pivot=(1, 1), radius=None,
           children=()):
    kids = []
    if icon:
        isz = min(size) * 0.5
        ix = -size[0] / 2 + isz / 2 + 34 if caption else 0
        kids.append(obj("Icon", rect((ix, 0), (isz, isz)), image(WHITE, icon, aspect=True)))
    if caption:
        tx = isz / 2 + 10 if icon else 0
        kids.append(obj("Label", rect((tx, 0), (size[0] - (isz + 40 if icon else 20), size[1])),
                        text(caption, font, WHITE)))
    kids += list(children)
    return obj(name, rect(pos, size, anchor, pivot),
               image(color, radius=size[1] / 2 if radius is None else radius, raycast=True),
               {"type": "Button", "pressedColor": col((0.85, 0.85, 0.85, 1)),
                "disabledColor": col((0.75, 0.75, 0.75, 0.6))},
               children=kids)


def bar(name, pos, width, fill, height=30):
    return obj(name, rect(pos, (width, height), (0, 1), (0, 1)), image(TRACK, radius=height / 2),
               {"type": "Slider", "interactable": False, "fillRect": name + "/Fill", "value": 1},
               children=[obj("Fill", rect((0, 0), (0, 0), (0, 0), (0, 0.5), (1, 1)), image(fill, radius=height / 2))])


def write(name, root):
    with open(name + ".json", "w", encoding="utf-8") as f:
        json.dump(root, f, ensure_ascii=False, indent=1)
        f.write("\n")


# --- the selection panels: a card under the top edge -------------------------------------------------

PANEL_W = 1016
PANEL_TOP = -168


def slide_panel(name, height, component, children):
    return obj(name, rect((0, PANEL_TOP), (PANEL_W, height), (0.5, 1), (0.5, 1)), image(CREAM, radius=48, raycast=True),
               {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False}, component,
               children=children)


def picture(name, sprite=""):
    return obj(name + "Frame", rect((36, -36), (208, 208), (0, 1), (0, 1)), image(CARD, radius=40),
               children=[obj(name, rect((0, 0), (176, 176)), image(WHITE, sprite, aspect=True))])


def pet_panel():
    x = 276
    rows = [
        picture("Avatar"),
        label("Name", "", (x, -34), (440, 70), 52),
        label("Age", "", (x, -104), (440, 50), 34, SOFT),
        button("EditButton", (-36, -40), (200, 84), PINK, "编辑", "icon_edit", 36),
        label("EnergyLabel", "精力", (x, -170), (100, 46), 34),
        bar("EnergyBar", (x + 100, -178), 330, BLUE),
        label("EnergyForecast", "", (x + 450, -170), (270, 46), 30, SOFT),
        label("SatietyLabel", "饱食", (x, -226), (100, 46), 34),
        bar("SatietyBar", (x + 100, -234), 330, ORANGE),
        label("SatietyForecast", "", (x + 450, -226), (270, 46), 30, SOFT),
        obj("IntroBox", rect((36, -290), (PANEL_W - 72, 114), (0, 1), (0, 1)), image(CARD, radius=28),
            children=[obj("Intro", rect((0, 0), (-48, -16), (0, 0), (0.5, 0.5), (1, 1)), text("", 32, BROWN, ML))]),
    ]
    comp = {"type": "SelectedPetInfo", "petAvatar": "AvatarFrame/Avatar", "petName": "Name", "petAge": "Age",
            "energySlider": "EnergyBar", "satietySlider": "SatietyBar", "introductionText": "IntroBox/Intro",
            "editInfoButton": "EditButton", "hungerForecastText": "SatietyForecast",
            "tirednessForecastText": "EnergyForecast", "editDialogPrefab": "UI/PetInfoEditDialog"}
    # the pet's last day, in the place of the introduction while its button is on: energy over satiety
    # in half-hour columns, the times away shaded
    day = button("DayButton", (-256, -40), (200, 84), BLUE, "今天", None, 36)
    day["components"].append({"type": "PetDayChart", "chart": "DayChart", "plot": "DayChart/Plot",
                              "hiddenWhileShown": "IntroBox"})
    rows.append(day)
    rows.append(obj("DayChart", rect((36, -290), (PANEL_W - 72, 114), (0, 1), (0, 1)), image(CARD, radius=28),
                    children=[
        label("Legend", "最近24小时　上：精力　下：饱食　灰：不在的时候", (24, -2), (900, 30), 22, SOFT),
        obj("Plot", rect((24, 8), (-48, -42), (0, 0), (0, 0), (1, 1))),
    ], active=False))
    write("SelectedPetInfo", slide_panel("SelectedPetInfo", 440, comp, rows))


def food_panel():
    x = 276
    stars = [obj("Star%d" % i, rect((i * 58, 0), (52, 52), (0, 0.5), (0, 0.5)), image(WHITE, "star_on", aspect=True))
             for i in range(5)]
    rows = [
        picture("FoodImage"),
        label("Name", "", (x, -34), (440, 70), 52),
        obj("StarsBack", rect((x, -112), (300, 56), (0, 1), (0, 1)),
            children=[obj("Off%d" % i, rect((i * 58, 0), (52, 52), (0, 0.5), (0, 0.5)),
                          image(WHITE, "star_off", aspect=True)) for i in range(5)]),
        obj("Stars", rect((x, -112), (300, 56), (0, 1), (0, 1)), children=stars),
        label("Status", "", (x, -180), (440, 56), 38, SOFT),
        button("RefillButton", (-36, -150), (360, 100), PINK, None, None,
               children=[label("Label", "添加食物", (30, 0), (190, 80), 38, WHITE, ML, (0, 0.5), (0, 0.5)),
                         obj("Cost", rect((-24, 0), (70, 64), (1, 0.5), (1, 0.5)), text("", 38, WHITE, ML, False),
                             children=[obj("Heart", rect((-8, 0), (40, 40), (0, 0.5), (1, 0.5)),
                                           image(WHITE, "icon_heart_pressed", aspect=True))])]),
    ]
    comp = {"type": "SelectedFoodInfo", "foodImage": "FoodImageFrame/FoodImage", "foodName": "Name",
            "starImages": "Stars", "foodStatusText": "Status", "refillButton": "RefillButton",
            "refillCostText": "RefillButton/Cost"}
    write("SelectedFoodInfo", slide_panel("SelectedFoodInfo", 290, comp, rows))


def plant_panel():
    x = 276
    rows = [
        picture("PlantImage"),
        label("Name", "", (x, -34), (440, 70), 52),
        label("Status", "", (x, -104), (440, 50), 36, SOFT),
        label("HealthLabel", "健康", (x, -172), (100, 46), 34),
        bar("HealthBar", (x + 100, -180), 330, GREEN),
        button("WaterButton", (-36, -40), (220, 90), BLUE, "浇水", "icon_water", 38),
    ]
    comp = {"type": "SelectedPlantInfo", "plantImage": "PlantImageFrame/PlantImage", "plantName": "Name",
            "plantStatusText": "Status", "healthSlider": "HealthBar", "wateringButton": "WaterButton"}
    write("SelectedPlantInfo", slide_panel("SelectedPlantInfo", 290, comp, rows))


# Speakers and TVs stand by the top wall, so their panels pop up above the bottom bar instead.
POP_BOTTOM = 420


def pop_panel(name, height, component, children):
    # Authored closed (scale 0, catching no taps), as the panel keeps itself until something is selected.
    root = obj(name, rect((0, POP_BOTTOM + height / 2), (PANEL_W, height), (0.5, 0), (0.5, 0.5)),
               image(CREAM, radius=48, raycast=True),
               {"type": "CanvasGroup", "interactable": False, "blocksRaycasts": False}, component, children=children)
    root["scale"] = {"x": 0, "y": 0, "z": 1}
    return root


def speaker_panel():
    x = 276
    rows = [
        picture("SpeakerImage"),
        label("Name", "", (x, -34), (440, 70), 52),
        label("Track", "", (x, -108), (700, 50), 36, SOFT),
        button("PrevButton", (x, -176), (120, 84), ORANGE, None, "icon_prev", anchor=(0, 1), pivot=(0, 1)),
        button("PlayPauseButton", (x + 140, -176), (150, 84), PINK, None, "icon_play", anchor=(0, 1), pivot=(0, 1)),
        button("NextButton", (x + 310, -176), (120, 84), ORANGE, None, "icon_next", anchor=(0, 1), pivot=(0, 1)),
    ]
    comp = {"type": "SelectedSpeakerInfo", "speakerNameText": "Name", "currentTrackText": "Track",
            "speakerImage": "SpeakerImageFrame/SpeakerImage", "playPauseButton": "PlayPauseButton",
            "previousButton": "PrevButton", "nextButton": "NextButton", "playPauseIcon": "PlayPauseButton/Icon",
            "playIcon": "icon_play", "pauseIcon": "icon_pause"}
    write("SelectedSpeakerInfo", pop_panel("SelectedSpeakerInfo", 290, comp, rows))


def tv_panel():
    x = 276
    rows = [
        picture("TVImage"),
        label("Name", "", (x, -34), (440, 70), 52),
        label("Hint", "点一下开关电视", (x, -108), (440, 50), 34, SOFT),
        button("PowerButton", (x, -176), (240, 84), PINK, "开启", "icon_power", 38, anchor=(0, 1), pivot=(0, 1)),
    ]
    comp = {"type": "SelectedTVInfo", "tvNameText": "Name", "tvImage": "TVImageFrame/TVImage",
            "powerButton": "PowerButton", "powerButtonText": "PowerButton/Label"}
    write("SelectedTVInfo", pop_panel("SelectedTVInfo", 290, comp, rows))


# --- heart counter and shop -----------------------------------------------------------------------------

def heart_counter():
    root = obj("HeartCounter", rect((32, -40), (260, 104), (0, 1), (0, 1)), image(CREAM, radius=52, raycast=True),
               {"type": "Button", "pressedColor": col((0.9, 0.9, 0.9, 1))},
               {"type": "HeartShopButtonController", "heartCountText": "Count"},
               children=[obj("Heart", rect((56, 0), (64, 64), (0, 0.5), (0.5, 0.5)), image(WHITE, "icon_heart", aspect=True)),
                         obj("Count", rect((100, 0), (140, 80), (0, 0.5), (0, 0.5)), text("0", 48, BROWN, ML, False))])
    write("HeartCounter", root)


def pet_row():
    # the pets' heads at the top right, beside the heart counter; a tap glides the view to that pet
    slots = []
    for i in range(4):
        slots.append(obj("Slot%d" % i, rect((i * 120, 0), (104, 104), (0, 0.5), (0, 0.5)), image(CREAM, radius=52, raycast=True),
                         {"type": "Button", "pressedColor": col((0.9, 0.9, 0.9, 1))},
                         children=[obj("Icon", rect((0, 0), (84, 84)), image(WHITE, "", aspect=True)),
                                   obj("Badge", rect((6, 6), (48, 48), (1, 1), (1, 1)), image(ORANGE, radius=24),
                                       children=[obj("Text", rect((0, 1), (48, 48)), text("", 30, WHITE, MC, False))],
                                       active=False)],
                         active=False))
    root = obj("PetRow", rect((-32, -40), (464, 104), (1, 1), (1, 1)), {"type": "PetRowController"}, children=slots)
    write("PetRow", root)


def shop_item():
    root = obj("HeartShopItem", rect((0, 0), (0, 212), (0, 1), (0.5, 1), (1, 1)), image(CARD, radius=36, raycast=True),
               {"type": "Button", "pressedColor": col((0.92, 0.88, 0.86, 1)),
                "disabledColor": col((0.86, 0.84, 0.82, 1))},
               {"type": "HeartShopItem"},
               children=[
                   obj("IconBack", rect((28, 0), (164, 164), (0, 0.5), (0, 0.5)), image(CREAM, radius=32)),
                   obj("Icon", rect((40, 0), (140, 140), (0, 0.5), (0, 0.5)), image(WHITE, "", aspect=True)),
                   obj("Name", rect((220, 34), (420, 64), (0, 0.5), (0, 0.5)), text("", 46, BROWN, ML, False)),
                   obj("Intro", rect((220, -34), (420, 56), (0, 0.5), (0, 0.5)), text("", 30, SOFT, ML, False)),
                   obj("Price", rect((-28, 0), (200, 88), (1, 0.5), (1, 0.5)), image(PILL, radius=44),
                       children=[obj("HeartIcon", rect((44, 0), (48, 48), (0, 0.5), (0.5, 0.5)),
                                     image(WHITE, "icon_heart", aspect=True))]),
               ])
    # the price text lives under the entry root so the item finds it as "CostValue"
    root["children"].append(obj("CostValue", rect((-52, 0), (110, 80), (1, 0.5), (1, 0.5)), text("", 44, WHITE, MC, False)))
    write("HeartShopItem", root)


def heart_shop():
    panel_h = 980
    header = [
        obj("TitleHeart", rect((60, -66), (72, 72), (0, 1), (0.5, 0.5)), image(WHITE, "icon_heart", aspect=True)),
        label("Title", "爱心商店", (110, -30), (500, 76), 56),
        label("Subtitle", "用爱心领养新的小伙伴（最多4只）", (44, -118), (760, 50), 32, SOFT),
        obj("CloseButton", rect((-28, -28), (96, 96), (1, 1), (1, 1)), image(CARD, radius=48, raycast=True),
            {"type": "Button"}, children=[obj("Icon", rect((0, 0), (44, 44)), image(WHITE, "icon_close", aspect=True))]),
    ]
    scroll = obj("Scroll", rect((0, -190), (-56, panel_h - 230), (0, 1), (0.5, 1), (1, 1)),
                 {"type": "ScrollRect", "content": "Panel/Scroll/Content"},
                 children=[obj("Content", rect((0, 0), (0, 0), (0, 1), (0.5, 1), (1, 1)),
                               {"type": "VerticalLayoutGroup", "spacing": 24, "paddingTop": 6, "paddingBottom": 6},
                               {"type": "ContentSizeFitter", "fitHeight": True})])
    panel = obj("Panel", rect((0, -170), (960, panel_h)), image(CREAM, radius=56, raycast=True),
                {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
                children=header + [scroll])
    shadow = obj("ShadowCover", stretch(), image(DIM, raycast=True), active=False)
    # the pet's picture, name and price beside the question; the shop fills them in
    dialog = obj("ConfirmDialog", rect((0, 0), (780, 700)), image(CREAM, radius=56, raycast=True), active=False,
                 children=[
                     label("Title", "确认领养", (0, -48), (700, 76), 54, BROWN, MC, (0.5, 1), (0.5, 1)),
                     obj("PetIconBack", rect((-170, -150), (200, 200), (0.5, 1), (0.5, 1)), image(CARD, radius=36)),
                     obj("PetIcon", rect((-170, -164), (172, 172), (0.5, 1), (0.5, 1)), image(WHITE, "", aspect=True)),
                     label("PetName", "", (50, -170), (330, 70), 48, BROWN, ML, (0.5, 1), (0, 1)),
                     obj("Price", rect((50, -262), (200, 84), (0.5, 1), (0, 1)), image(PILL, radius=42),
                         children=[obj("HeartIcon", rect((42, 0), (46, 46), (0, 0.5), (0.5, 0.5)),
                                       image(WHITE, "icon_heart", aspect=True)),
                                   obj("CostValue", rect((-24, 0), (110, 76), (1, 0.5), (1, 0.5)),
                                       text("", 42, WHITE, MC, False))]),
                     label("Message", "要用爱心领养这只宠物吗？", (0, -380), (700, 90), 38, SOFT, MC, (0.5, 1), (0.5, 1)),
                     button("CancelButton", (-180, 60), (300, 100), (0.80, 0.72, 0.66, 1), "再想想", None, 40,
                            anchor=(0.5, 0), pivot=(0.5, 0)),
                     button("ConfirmButton", (180, 60), (300, 100), PINK, "领养", "icon_heart_pressed", 40,
                            anchor=(0.5, 0), pivot=(0.5, 0)),
                 ])
    root = obj("HeartShop", stretch(),
               {"type": "HeartShopController", "shopPanel": "Panel", "purchaseConfirmPanel": "ConfirmDialog",
                "shadowCover": "ShadowCover", "closeButton": "Panel/CloseButton", "shopScrollRect": "Panel/Scroll",
                "shopItemPrefab": "UI/HeartShopItem", "shopItemContainer": "Panel/Scroll/Content",
                "confirmPurchaseButton": "ConfirmDialog/ConfirmButton",
                "cancelPurchaseButton": "ConfirmDialog/CancelButton"},
               children=[panel, shadow, dialog])
    write("HeartShop", root)


# --- pet edit dialog -------------------------------------------------------------------------------------

def input_field(name, pos, height, placeholder, multi=False, width_limit=0, counter=None):
    """A field; width_limit counts a Chinese character 2 and a letter 1, its counter shows Chinese characters."""
    field = {"type": "InputField", "textComponent": "Card/" + name + "/Text", "placeholder": "Card/" + name + "/Placeholder"}
    if width_limit:
        field.update({"widthLimit": width_limit, "widthPerUnit": 2, "multiLine": multi})
    if counter:
        field["counter"] = "Card/" + counter
    return obj(name, rect(pos, (-96, height), (0, 1), (0.5, 1), (1, 1)), image(INPUT, radius=28, raycast=True),
               field,
               children=[obj("Text", rect((0, 0), (-48, -20), (0, 0), (0.5, 0.5), (1, 1)),
                             text("", 40, BROWN, UL if multi else ML, multi)),
                         obj("Placeholder", rect((0, 0), (-48, -20), (0, 0), (0.5, 0.5), (1, 1)),
                             text(placeholder, 38, (0.75, 0.66, 0.6, 1), UL if multi else ML, multi))])


def edit_dialog():
    card = obj("Card", rect((0, 120), (920, 900)), image(CREAM, radius=56, raycast=True), children=[
        label("Title", "编辑宠物信息", (0, -44), (800, 80), 54, BROWN, MC, (0.5, 1), (0.5, 1)),
        label("NameLabel", "名字（最多5个汉字）", (48, -150), (600, 50), 34, SOFT),
        label("NameCounter", "0/5", (-48, -150), (200, 50), 32, SOFT, MR, (1, 1), (1, 1)),
        input_field("NameInput", (0, -206), 104, "给它起个名字吧", width_limit=10, counter="NameCounter"),
        label("IntroLabel", "简介（最多25个汉字）", (48, -344), (600, 50), 34, SOFT),
        label("IntroCounter", "0/25", (-48, -344), (200, 50), 32, SOFT, MR, (1, 1), (1, 1)),
        input_field("IntroInput", (0, -400), 240, "写几句关于它的话", True, width_limit=50, counter="IntroCounter"),
        button("CancelButton", (-200, 56), (320, 104), (0.80, 0.72, 0.66, 1), "取消", None, 42,
               anchor=(0.5, 0), pivot=(0.5, 0)),
        button("ConfirmButton", (200, 56), (320, 104), PINK, "确认", None, 42, anchor=(0.5, 0), pivot=(0.5, 0)),
    ])
    # a tap on the dim around the card closes the dialog, as its cancel button does
    dim = obj("Dim", stretch(), image(DIM, raycast=True), {"type": "Button", "pressedColor": col(WHITE)})
    root = obj("PetInfoEditDialog", stretch(),
               {"type": "CanvasGroup"},
               {"type": "PetInfoEditDialog", "nameInputField": "Card/NameInput", "introInputField": "Card/IntroInput",
                "confirmButton": "Card/ConfirmButton", "cancelButton": "Card/CancelButton", "dimCloseButton": "Dim"},
               children=[dim, card])
    write("PetInfoEditDialog", root)


def welcome_back_card():
    # the room's story of the time away; a tap anywhere closes it
    card = obj("Card", rect((0, 40), (920, 900)), image(CREAM, radius=56, raycast=True),
               {"type": "Button", "pressedColor": col(WHITE)}, children=[
        label("Title", "欢迎回来！", (0, -48), (820, 80), 56, BROWN, MC, (0.5, 1), (0.5, 1)),
        label("Away", "", (0, -140), (820, 100), 36, SOFT, MC, (0.5, 1), (0.5, 1)),
        obj("PetsFrame", rect((0, -250), (840, 270), (0.5, 1), (0.5, 1)), image(CARD, radius=36), children=[
            label("Pets", "", (32, -22), (776, 230), 36, BROWN, UL),
        ]),
        label("Now", "", (0, -536), (820, 100), 38, BROWN, MC, (0.5, 1), (0.5, 1)),
        obj("AdviceChip", rect((0, 138), (720, 96), (0.5, 0), (0.5, 0)), image(ORANGE, radius=48), children=[
            label("Advice", "", (0, 0), (700, 96), 40, WHITE, MC, (0.5, 0.5), (0.5, 0.5)),
        ]),
        label("Hint", "点一下继续", (0, 44), (820, 60), 32, SOFT, MC, (0.5, 0), (0.5, 0)),
    ])
    dim = obj("Dim", stretch(), image(DIM, raycast=True), {"type": "Button", "pressedColor": col(WHITE)})
    root = obj("WelcomeBackCard", stretch(),
               {"type": "WelcomeBackCard", "dim": "Dim", "card": "Card", "awayText": "Card/Away",
                "petsText": "Card/PetsFrame/Pets", "nowText": "Card/Now", "adviceText": "Card/AdviceChip/Advice"},
               children=[obj("Dim", *dim["components"], active=False), obj("Card", *card["components"],
                                                                           children=card["children"], active=False)])
    write("WelcomeBackCard", root)


def play_time_badge():
    # a minor's play time left today, under the heart counter; hidden for everyone else
    root = obj("PlayTimeBadge", rect((32, -156), (380, 64), (0, 1), (0, 1)),
               {"type": "PlayTimeCountdown", "badge": "Pill", "label": "Pill/Text"},
               children=[obj("Pill", rect((0, 0), (0, 0), (0, 0), (0.5, 0.5), (1, 1)), image(PILL, radius=32),
                             children=[label("Text", "", (0, 0), (360, 64), 32, WHITE, MC, (0.5, 0.5), (0.5, 0.5))],
                             active=False)])
    write("PlayTimeBadge", root)


pet_panel()
food_panel()
plant_panel()
speaker_panel()
tv_panel()
heart_counter()
pet_row()
shop_item()
heart_shop()
edit_dialog()
welcome_back_card()
play_time_badge()
