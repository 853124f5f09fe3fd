#!/usr/bin/env python3
"""Writes the two save files of a new game, CarData.json and ProgressData.json.

The values are typed in here from the game's design tables, independently of
the C++ that builds them, so the byte-for-byte comparison in save_files_test
catches a wrong table entry on either side. Standard library only.

    python3 tests/data/golden/make_golden.py [OUTPUT_DIR]
"""

import json
import os
import sys

# Tier, Index, Id, CarName, Price, BasicEngine, MaxEngine, BasicGearBox,
# MaxGearBox, BasicWeight, MaxWeight, FakeWeight
CARS = [
    (1, 0, "Eclipse", "Maibatsu Eclipse", 49000, 79, 350, 205, 300, 2400, 2500, 1400),
    (1, 1, "Camaro", "Cheval Camaro", 48500, 193, 350, 100, 300, 2550, 2500, 1650),
    (1, 2, "Chevelle", "Cheval Chevelle", 51500, 211, 350, 85, 300, 2530, 2500, 1580),
    (1, 3, "Inverto", "Cheval Inverto ", 52000, 195, 350, 92, 300, 2450, 2500, 1590),
    (1, 4, "Golf", "BF Golf", 43500, 165, 350, 125, 300, 2500, 2500, 1445),
    (1, 5, "Lancer", "Maibatsu Lancer", 54000, 105, 350, 179, 300, 2400, 2500, 1380),
    (1, 6, "Cooper", "Weeny Cooper", 35000, 135, 350, 143, 300, 2390, 2500, 1350),
    (1, 7, "Dodge", "Cheval Dodge", 49600, 213, 350, 80, 300, 2550, 2500, 1730),
    (1, 8, "RX6", "Coil RX6", 49300, 96, 350, 190, 300, 2430, 2500, 1420),
    (1, 9, "M2", "\u00dcbermacht M2", 52300, 173, 350, 113, 300, 2530, 2500, 1460),
    (2, 0, "Corvette", "Cheval Corvette", 56000, 241, 400, 100, 400, 2600, 3000, 1880),
    (2, 1, "Charger", "Bravado Charger", 56000, 243, 400, 95, 400, 2500, 3000, 1840),
    (2, 2, "Impreza", "Subatsu Impreza", 56000, 100, 400, 232, 400, 2400, 3000, 1230),
    (2, 3, "TT", "Obey TT", 56000, 185, 800, 147, 400, 2450, 3000, 1530),
    (2, 4, "Lancer Evo", "Maibatsu Lancer Evo", 56000, 103, 800, 229, 400, 2400, 3000, 1240),
    (2, 5, "M3", "\u00dcbermacht M3", 56000, 190, 400, 142, 400, 2450, 3000, 1490),
    (2, 6, "Shelby GT", "Vapid Shelby GT", 56000, 230, 400, 108, 400, 2500, 3000, 1730),
    (2, 7, "Mustang", "Vapid Mustang", 56000, 250, 400, 87, 400, 2480, 3000, 1650),
    (2, 8, "Panamera", "Pfister Panamera", 56000, 170, 400, 161, 400, 2400, 3000, 1380),
    (2, 9, "350Z", "Annis 350Z", 56000, 115, 400, 216, 400, 2400, 3000, 1340),
    (3, 0, "Diablo", "Pegassi Diablo", 128000, 400, 400, 138, 400, 1920, 2000, 1450),
    (3, 1, "Veiron", "Tuffade Veiron", 128000, 383, 400, 158, 400, 1940, 2000, 1480),
    (3, 2, "Supra", "Karin Supra", 128000, 200, 400, 333, 400, 1880, 2000, 1390),
    (3, 3, "Skyline", "Annis Skyline", 128000, 207, 400, 325, 400, 1880, 2000, 1370),
    (3, 4, "Corvette C7", "Cheval Corvette C7", 128000, 359, 400, 185, 400, 1960, 2000, 1570),
    (3, 5, "NSX", "Dinka NSX", 128000, 223, 400, 315, 400, 1920, 2000, 1430),
    (3, 6, "Carrera S", "Pfister Carrera S", 128000, 270, 400, 262, 400, 1880, 2000, 1380),
    (3, 7, "911", "Pfister 911", 128000, 283, 400, 255, 400, 1920, 2000, 1425),
    (3, 8, "GT", "Vapid GT", 128000, 379, 400, 165, 400, 1960, 2000, 1520),
    (3, 9, "Camaro 2018", "Cheval Camaro 2018", 128000, 352, 400, 195, 400, 1980, 2000, 1590),
]

TIER_PRICES = {
    1: [8625, 10525, 12136, 16428, 21235],
    2: [12625, 18525, 24136, 32428, 41235],
    3: [16625, 20525, 28136, 36428, 48235],
}

Z = [0, 0, 0, 0, 0]
# partType: (enginePowerImprovment, gearBoxImprovment, weightImprovment)
PARTS = [
    ("Wheels", Z, Z, [2, 3, 3, 4, 4]),
    ("Nitro", [4, 6, 6, 6, 8], Z, Z),
    ("Exhaust", [6, 8, 8, 8, 10], Z, Z),
    ("Engine", [5, 7, 9, 12, 14], Z, Z),
    ("Gearbox", [3, 4, 4, 6, 6], [3, 5, 5, 5, 6], Z),
    ("Turbo", [4, 4, 5, 6, 8], Z, [2, 2, 3, 4, 4]),
    ("Body", Z, [2, 4, 4, 6, 6], [3, 3, 4, 4, 8]),
]

# Per chapter: (CarName, HorsePower, Reward) for Id 1..25.
ENEMIES = [
    [
        ("Tier1_Car3_Color1", 190, 6550), ("Tier1_Car1_Color1", 200, 6700),
        ("Tier1_Car1_Color2", 210, 6950), ("Tier1_Car2_Color1", 220, 7100),
        ("Tier1_Car3_Color2", 230, 7250), ("Tier1_Car4_Color1", 240, 7400),
        ("Tier1_Car5_Color1", 250, 7550), ("Tier1_Car3_Color3", 260, 7700),
        ("Tier1_Car2_Color1", 270, 7850), ("Tier1_Car2_Color2", 280, 8000),
        ("Tier1_Car1_Color3", 290, 8150), ("Tier1_Car5_Color2", 300, 8300),
        ("Tier1_Car3_Color4", 310, 8450), ("Tier1_Car1_Color1", 315, 8600),
        ("Tier1_Car4_Color2", 320, 8750), ("Tier1_Car2_Color3", 325, 8900),
        ("Tier1_Car1_Color4", 330, 9050), ("Tier1_Car5_Color3", 335, 9200),
        ("Tier1_Car2_Color2", 340, 9350), ("Tier1_Car4_Color4", 345, 9500),
        ("Tier1_Car5_Color4", 350, 9750), ("Tier1_Car1_Color4", 355, 9900),
        ("Tier1_Car3_Color1", 360, 10050), ("Tier1_Car4_Color3", 370, 10200),
        ("Tier1_Car2_Color4", 380, 10350),
    ],
    [
        ("Tier2_Car2_Color1", 250, 13100), ("Tier2_Car1_Color1", 255, 13400),
        ("Tier2_Car3_Color1", 260, 13700), ("Tier2_Car1_Color2", 265, 14200),
        ("Tier2_Car2_Color2", 270, 14500), ("Tier2_Car5_Color1", 280, 14800),
        ("Tier2_Car3_Color2", 290, 15100), ("Tier2_Car4_Color1", 300, 15400),
        ("Tier2_Car2_Color3", 310, 15700), ("Tier2_Car5_Color2", 315, 16000),
        ("Tier2_Car3_Color3", 320, 16300), ("Tier2_Car4_Color2", 330, 16600),
        ("Tier2_Car2_Color4", 340, 16900), ("Tier2_Car5_Color3", 345, 17200),
        ("Tier2_Car4_Color3", 350, 17500), ("Tier2_Car1_Color3", 355, 17800),
        ("Tier2_Car3_Color4", 360, 18100), ("Tier2_Car5_Color4", 370, 18400),
        ("Tier2_Car2_Color1", 380, 18700), ("Tier2_Car1_Color4", 390, 19000),
        ("Tier2_Car4_Color4", 400, 19300), ("Tier2_Car5_Color3", 410, 19600),
        ("Tier2_Car1_Color1", 420, 19900), ("Tier2_Car4_Color1", 430, 20200),
        ("Tier2_Car5_Color1", 440, 20500),
    ],
    [
        ("Tier3_Car5_Color4", 440, 26200), ("Tier3_Car4_Color4", 450, 26600),
        ("Tier3_Car1_Color1", 460, 30000), ("Tier3_Car2_Color1", 470, 30400),
        ("Tier3_Car4_Color1", 480, 30800), ("Tier3_Car3_Color1", 490, 31200),
        ("Tier3_Car4_Color2", 500, 31600), ("Tier3_Car5_Color2", 510, 32000),
        ("Tier3_Car1_Color2", 520, 32400), ("Tier3_Car2_Color2", 530, 32800),
        ("Tier3_Car3_Color2", 545, 33200), ("Tier3_Car5_Color3", 550, 33600),
        ("Tier3_Car3_Color3", 555, 34000), ("Tier3_Car1_Color3", 560, 34400),
        ("Tier3_Car4_Color3", 565, 34800), ("Tier3_Car3_Color4", 570, 35200),
        ("Tier3_Car5_Color4", 575, 35600), ("Tier3_Car2_Color3", 580, 36000),
        ("Tier3_Car1_Color4", 585, 36400), ("Tier3_Car2_Color1", 590, 36800),
        ("Tier3_Car5_Color1", 595, 37200), ("Tier3_Car2_Color4", 600, 37600),
        ("Tier3_Car4_Color2", 605, 38000), ("Tier3_Car3_Color1", 610, 38400),
        ("Tier3_Car1_Color1", 615, 40000),
    ],
]

CHAPTER_WEIGHTS = [2450, 2500, 1900]

# Per chapter: (CarName, SpriteName, WinsToDefeat, HorsePower, Rewards) for Id 1..3.
BOSSES = [
    [
        ("Tier1_Car2_Color1", "Boss1", 2, [290, 310], [16000, 18000]),
        ("Tier1Boss", "Boss2", 2, [335, 350], [24000, 32000]),
        ("Tier1Boss_2", "Boss3", 3, [355, 360, 365], [32000, 48000, 96000]),
    ],
    [
        ("Tier2_Car2_Color3", "Boss4", 2, [355, 370], [32000, 36000]),
        ("Tier2_Car5_Color1", "Boss5", 2, [400, 435], [38000, 42000]),
        ("Tier2_Car3_Color3", "Boss6", 3, [460, 475, 490], [48000, 64000, 96000]),
    ],
    [
        ("Tier3_Car5_Color4", "Boss7", 2, [560, 580], [48000, 52000]),
        ("Tier3_Car4_Color4", "Boss8", 2, [590, 610], [54000, 58000]),
        ("Tier3Boss", "Boss9", 3, [640, 670, 690], [64000, 96000, 128000]),
    ],
]


def cars_document():
    cars = []
    for (tier, _index, _id, name, price, engine, max_engine, gearbox, max_gearbox, weight,
         max_weight, fake_weight) in CARS:
        parts = [{
            "partType": part_type,
            "upgradeLevel": -1,
            "upgradePrices": list(TIER_PRICES[tier]),
            "enginePowerImprovment": list(engine_imp),
            "gearBoxImprovment": list(gearbox_imp),
            "weightImprovment": list(weight_imp),
        } for part_type, engine_imp, gearbox_imp, weight_imp in PARTS]
        cars.append({
            "CarName": name,
            "CarStatus": "Avaible",
            "Tier": tier,
            "Price": price,
            "BasicEngineValue": engine,
            "EngineValue": engine,
            "MaxEngineValue": max_engine,
            "BasicGearBoxValue": gearbox,
            "GearBoxValue": gearbox,
            "MaxGearBoxValue": max_gearbox,
            "BasicWeightValue": weight,
            "WeightValue": weight,
            "MaxWeightValue": max_weight,
            "parts": parts,
            "FakeWeight": fake_weight,
            "BasicFakeWeight": fake_weight,
        })
    return {"cars": cars}


def progress_document():
    chapter_enemies = []
    for chapter, rows in enumerate(ENEMIES):
        chapter_enemies.append([{
            "Id": i + 1,
            "Ranking": 25 - i,
            "CarName": car,
            "HorsePower": float(power),
            "Weight": float(CHAPTER_WEIGHTS[chapter]),
            "Defeated": False,
            "Reward": reward,
        } for i, (car, power, reward) in enumerate(rows)])
    chapter_bosses = []
    for chapter, rows in enumerate(BOSSES):
        chapter_bosses.append([{
            "Id": i + 1,
            "Ranking": 3 - i,
            "CarName": car,
            "HorsePower": [float(p) for p in powers],
            "Weight": float(CHAPTER_WEIGHTS[chapter]),
            "SpriteName": sprite,
            "Defeated": False,
            "Wins": 0,
            "WinsToDefeat": wins_to_defeat,
            "Rewards": list(rewards),
        } for i, (car, sprite, wins_to_defeat, powers, rewards) in enumerate(rows)])
    return {"chapterEnemies": chapter_enemies, "chapterBosses": chapter_bosses}


def text_form(document):
    # json's own indented form is the save-file form: four spaces, one member
    # or element per line, "name": value, \u escapes in lower-case hex, and
    # every value here integral, so floats print as 190.0.
    return json.dumps(document, indent=4, ensure_ascii=True) + "\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, document in (("CarData.json", cars_document()),
                           ("ProgressData.json", progress_document())):
        with open(os.path.join(out, name), "w", encoding="ascii", newline="\n") as f:
            f.write(text_form(document))


if __name__ == "__main__":
    main()
