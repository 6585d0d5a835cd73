"""The recorded runs of scripts/power-cut and scripts/kill-loop --step: how each starting folder is made
(by real runs of the game), the run that is recorded, and how a folder is judged by starting the game on
it."""
import json
import os
import shutil
import subprocess

SAVE, BACKUP = "data/save.json", "data/save.json.bak"
CLIENT = {"POMELU_TAPTAP_CLIENT_ID": "pomeludev000000001",
          "POMELU_TAPTAP_CLIENT_TOKEN": "DevToken00000000000000000000000000000001"}

# The room of four pets at play: taps on the plant and the speaker between the pets' wandering writes.
PLAY = "".join(f'{{"at": {t}, "tap": {{"world": [-4.0, 1.5]}}}}\n{{"at": {t + 5}, "tap": {{"world": [4.0, 1.5]}}}}\n'
               f'{{"at": {t + 5.5}, "tap": {{"ui": "SelectedSpeakerInfo/PlayPauseButton"}}}}\n'
               for t in range(3, 260, 10))
BUY_DOG = """{"at": 3, "tap": {"ui": "BottomPanel/HeartShopButton"}}
{"at": 4, "tap": {"ui": "HeartShop/Panel/Scroll/Content/dog_001"}}
{"at": 5, "tap": {"ui": "HeartShop/ConfirmDialog/ConfirmButton"}}
{"at": 5.5, "quit": true}
"""
FIRST_PET_SIGNED_IN = """{"at": 1.2, "tap": {"ui": "PrivacyConsent/Card/AgreeButton"}}
{"at": 3.2, "tap": {"ui": "TapTapSignIn/Sheet/AdultAccount"}}
{"at": 6.2, "tap": {"ui": "StartButton"}}
{"at": 7.0, "tap": {"ui": "PetSelectionPanel/Card/Buttons/CatWhite"}}
{"at": 7.3, "tap": {"ui": "PetSelectionPanel/Card/NameInput"}}
{"at": 7.5, "text": "小白"}
{"at": 7.8, "tap": {"ui": "PetSelectionPanel/Card/ConfirmButton"}}
{"at": 9.0, "quit": true}
"""
FIRST_PET = """{"at": 0.5, "tap": {"ui": "StartButton"}}
{"at": 1.0, "tap": {"ui": "PetSelectionPanel/Card/Buttons/Dog"}}
{"at": 1.3, "tap": {"ui": "PetSelectionPanel/Card/NameInput"}}
{"at": 1.5, "text": "旺财"}
{"at": 1.8, "tap": {"ui": "PetSelectionPanel/Card/ConfirmButton"}}
{"at": 3.0, "quit": true}
"""
DELETE = """{"at": 0.5, "tap": {"ui": "DeleteSaveButton"}}
{"at": 1.0, "tap": {"ui": "DeleteConfirmPanel/Card/ConfirmDeleteButton"}}
"""
DELETE_THEN_NEW = DELETE + """{"at": 2.0, "tap": {"ui": "StartButton"}}
{"at": 2.5, "tap": {"ui": "PetSelectionPanel/Card/Buttons/Dog"}}
{"at": 2.8, "tap": {"ui": "PetSelectionPanel/Card/NameInput"}}
{"at": 3.0, "text": "旺财"}
{"at": 3.3, "tap": {"ui": "PetSelectionPanel/Card/ConfirmButton"}}
{"at": 4.5, "quit": true}
"""
DELETE_THEN_QUIT = DELETE + '{"at": 2.0, "quit": true}\n'
ADD_PETS = '{"at": 2.0, "key": "F2"}\n{"at": 2.5, "key": "F2"}\n{"at": 3.0, "key": "F2"}\n'


def run_game(game, args, data, env=None, timeout=120, check=True):
    full = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    full.update(env or {})
    r = subprocess.run([game, "--headless"] + args + ["--data-dir", data], env=full, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, timeout=timeout)
    if check and r.returncode != 0:
        raise SystemExit(f"{' '.join(args)}: exit {r.returncode}: {r.stderr.decode(errors='replace')[-400:]}")
    return r


def script_file(work, name, text):
    path = os.path.join(work, name + ".jsonl")
    with open(path, "w") as f:
        f.write(text)
    return path


class Scenario:
    """A starting folder (root/data) made by `setup`, and the recorded run's flags."""

    def __init__(self, name, platform, args, script, setup, env=None, sign_in=False):
        self.name, self.platform, self.args, self.script = name, platform, args, script
        self.setup, self.env, self.sign_in = setup, env or {}, sign_in

    def prepare(self, game, work):
        """Makes the starting root folder; returns its path."""
        root = os.path.join(work, self.name, "start")
        shutil.rmtree(root, ignore_errors=True)
        os.makedirs(root)
        self.setup(game, work, os.path.join(root, "data"), self.platform)
        return root

    def record_args(self, work):
        args = self.args + ["--platform", self.platform] + ([] if self.sign_in else ["--no-sign-in"])
        if self.script:
            args += ["--script", script_file(os.path.join(work, self.name), "run", self.script)]
        return args

    def check_args(self):
        """How a folder is started to judge it: the room, briefly, then the normal quit (which saves)."""
        return ["--no-sign-in", "--scene", "Gameplay", "--run-seconds", "0.3", "--platform", self.platform]


def pets_room(count, hearts=None, backup=False):
    def setup(game, work, data, platform):
        os.makedirs(os.path.dirname(data), exist_ok=True)
        args = ["--no-sign-in", "--dev-keys", "--scene", "Gameplay", "--run-seconds", "4", "--platform", platform]
        if count > 1:
            args += ["--script", script_file(work, f"add-{count}", "".join(ADD_PETS.splitlines(True)[:count - 1]))]
        run_game(game, args, data)
        if hearts is not None:
            with open(os.path.join(data, "save.json")) as f:
                save = json.load(f)
            save["playerData"]["heartCurrency"] = hearts
            with open(os.path.join(data, "save.json"), "w") as f:
                json.dump(save, f, ensure_ascii=False, indent=4)
        if backup:  # a second run loads the save cleanly and keeps it as the backup
            run_game(game, ["--no-sign-in", "--scene", "Gameplay", "--run-seconds", "1", "--platform", platform], data)
    return setup


def damaged_with_backup(game, work, data, platform):
    pets_room(2, backup=True)(game, work, data, platform)
    path = os.path.join(data, "save.json")
    with open(path, "rb") as f:
        raw = f.read()
    with open(path, "wb") as f:
        f.write(raw[:len(raw) // 2])  # cut short, as a failing disk would leave it


def empty(game, work, data, platform):
    pass


SCENARIOS = [
    Scenario("four-pets", "android-sim", ["--scene", "Gameplay", "--run-seconds", "270", "--seed", "5"], PLAY,
             pets_room(4)),
    Scenario("purchase", "desktop", ["--scene", "Gameplay", "--run-seconds", "30"], BUY_DOG, pets_room(3, hearts=80)),
    Scenario("first-pet-sign-in", "desktop", ["--run-seconds", "30", "--seed", "3"], FIRST_PET_SIGNED_IN, empty,
             env=CLIENT, sign_in=True),
    Scenario("first-pet", "desktop", ["--run-seconds", "30"], FIRST_PET, empty),
    Scenario("delete-then-new-pet", "desktop", ["--run-seconds", "30"], DELETE_THEN_NEW, pets_room(2, backup=True)),
    Scenario("delete-then-quit", "desktop", ["--run-seconds", "30"], DELETE_THEN_QUIT, pets_room(2, backup=True)),
    Scenario("damaged-restored", "desktop", ["--scene", "Gameplay", "--run-seconds", "3"], "", damaged_with_backup),
]


def by_name(name):
    for s in SCENARIOS:
        if s.name == name:
            return s
    raise SystemExit(f"unknown scenario {name} ({', '.join(s.name for s in SCENARIOS)})")


# --- judging a folder ---------------------------------------------------------------------------------

def parse_save(raw):
    if raw is None:
        return None
    try:
        save = json.loads(raw.decode("utf-8-sig"))
    except (UnicodeDecodeError, ValueError):
        return None
    return save if isinstance(save, dict) else None


def fingerprint(save):
    """What a player would call their game: the pets (id, name) and the hearts."""
    if save is None:
        return None
    pets = save.get("petsData") if isinstance(save.get("petsData"), list) else []
    hearts = (save.get("playerData") or {}).get("heartCurrency", 0) if isinstance(save.get("playerData"), dict) else 0
    return (tuple(sorted((str(p.get("petId", "")), str(p.get("displayName", ""))) for p in pets if isinstance(p, dict))),
            hearts)


def expected_game(view):
    """The game a start on this folder should show: the save, else the backup, else a fresh one (None)."""
    save = parse_save(view.get(SAVE) if isinstance(view.get(SAVE), bytes) else None)
    if save is not None:
        return fingerprint(save)
    backup = parse_save(view.get(BACKUP) if isinstance(view.get(BACKUP), bytes) else None)
    return fingerprint(backup)


def start_on(game, scenario, root, timeout=60):
    """Starts the game on root/data and returns (problem or "", the game it ended with)."""
    data = os.path.join(root, "data")
    try:
        r = run_game(game, scenario.check_args(), data, timeout=timeout, check=False)
    except subprocess.TimeoutExpired:
        return "the start did not end (hung)", None
    if r.returncode != 0:
        return f"the start ended with code {r.returncode}", None
    try:
        with open(os.path.join(data, "save.json"), "rb") as f:
            raw = f.read()
    except OSError:
        return "no save after a normal quit", None
    save = parse_save(raw)
    if save is None:
        return "the save after a normal quit does not parse", None
    return "", fingerprint(save)


def same_game(found, expected, fresh):
    """Whether the game started on a folder is the one the folder holds."""
    if expected is None:
        return found == fresh
    if not expected[0]:
        return found[1] == expected[1]  # a save without pets: the room may give its default pet
    return found == expected
