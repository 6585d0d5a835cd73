#!/usr/bin/env python3
"""Writes the game's pixel art (resources/Art/*.json), the animator controllers (resources/Anim/*.json)
and the ArtGallery scene from the parts in this folder.

Deterministic: running it twice gives the same files. usage: python3 scripts/art/make_art.py
"""

import glob
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))

from pixel import write_sprite  # noqa: E402
import anim  # noqa: E402
import gallery  # noqa: E402
import pets  # noqa: E402
import room  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), '..', '..'))
ART = os.path.join(ROOT, 'resources', 'Art')
ANIM = os.path.join(ROOT, 'resources', 'Anim')
SCENE = os.path.join(ROOT, 'resources', 'Scenes', 'ArtGallery.json')

PETS = ['cat_brown', 'cat_white', 'dog']


def write_json(path, doc):
    with open(path, 'w', encoding='utf-8') as f:
        json.dump(doc, f, indent=2, ensure_ascii=False)
        f.write('\n')


def main():
    for d in (ART, ANIM, os.path.dirname(SCENE)):
        os.makedirs(d, exist_ok=True)
    # everything in these two folders comes from here, so stale frames go away
    for old in glob.glob(os.path.join(ART, '*.json')) + glob.glob(os.path.join(ANIM, '*.json')):
        os.remove(old)
    count = 0
    for kind in PETS:
        for suffix, canvas in pets.pet_sprites(kind).items():
            write_sprite(os.path.join(ART, f'{kind}_{suffix}.json'), canvas, pets.PALETTES[kind])
            count += 1
    for name, (canvas, palette, pivot) in room.all_room().items():
        write_sprite(os.path.join(ART, f'{name}.json'), canvas, palette, pivot)
        count += 1
    controllers = anim.all_controllers()
    for name, doc in controllers.items():
        write_json(os.path.join(ANIM, f'{name}.json'), doc)
    write_json(SCENE, gallery.scene())
    print(f'{count} sprites, {len(controllers)} controllers and the gallery scene written')


if __name__ == '__main__':
    main()
