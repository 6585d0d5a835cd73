"""The ArtGallery scene: a furnished corner of the room with the pets in their different moods."""


def sprite_obj(name, sprite, x, y, order=0, anim=None):
    comps = [{'type': 'SpriteRenderer', 'sprite': sprite, 'sortingOrder': order}]
    if anim:
        comps.append({'type': 'Animator', 'controller': f'Anim/{anim}'})
        comps.append({'type': 'SpriteFrameSync'})
    return {'name': name, 'position': {'x': round(x, 4), 'y': round(y, 4), 'z': 0}, 'components': comps}


def scene():
    objs = [{
        'name': 'Main Camera', 'tag': 'MainCamera', 'position': {'x': 0, 'y': 0, 'z': -10},
        'components': [{'type': 'Camera', 'orthographicSize': 6,
                        'backgroundColor': {'r': 0.96, 'g': 0.89, 'b': 0.83, 'a': 1}}],
    }]
    add = objs.append
    for i, x in enumerate((-3, -1, 1, 3)):
        for y in (3, 5):
            add(sprite_obj(f'Wall_{i}_{y}', 'wall_tile', x, y, -100))
        for y in (1, -1, -3, -5):
            add(sprite_obj(f'Floor_{i}_{y}', 'floor_tile', x, y, -100))
        add(sprite_obj(f'Skirting_{i}', 'wall_skirting', x, 2, -90))
    add(sprite_obj('Window', 'window', -1.2, 2.9, -80))
    add(sprite_obj('Rug', 'rug', 0.2, -1.3, -60))

    # along the wall
    add(sprite_obj('Plant', 'plant_healthy', -2.85, 1.65, anim='Plant'))
    add(sprite_obj('PlantWilting', 'plant_wilting', -1.5, 1.65))
    add(sprite_obj('TV', 'tv_on_0', 0.7, 1.75))
    add(sprite_obj('Speaker', 'speaker_playing_0', 2.95, 1.7))
    add(sprite_obj('SpeakerWaves', 'speaker_wave_0', 2.95, 1.7, 1, anim='SpeakerWave'))

    # sleeping on the bed, idling in the middle, eating at the bowl
    add(sprite_obj('Bed', 'bed', -2.0, 0.05, -10))
    add(sprite_obj('CatBrownSleep', 'cat_brown_sleep_0', -2.0, 0.2, -5))
    add(sprite_obj('CatWhiteIdle', 'cat_white_idle1_0', -0.2, -0.6, anim='Pet_CatWhite'))
    add(sprite_obj('DogEat', 'dog_eat_0', 2.35, -0.35))
    add(sprite_obj('BowlFull', 'bowl_full', 1.3, -0.3))

    # walking, being patted, drawn to a toy, playing with the teaser
    add(sprite_obj('CatBrownWalk', 'cat_brown_walk_right_0', -2.4, -2.6))
    add(sprite_obj('CatWhitePatted', 'cat_white_patted_0', -0.75, -2.9))
    add(sprite_obj('Heart', 'heart', -0.45, -0.95, 12))
    add(sprite_obj('DogAttracted', 'dog_attracted_0', 0.95, -2.6))
    add(sprite_obj('DogBubble', 'bubble', 1.35, -0.55, 10))
    add(sprite_obj('DogBubbleIcon', 'icon_curious', 1.35, -0.55, 11))
    add(sprite_obj('CatBrownTeaser', 'cat_brown_teaser_2', 2.0, -3.0))
    add(sprite_obj('Teaser', 'cat_teaser', 2.75, -2.7, anim='CatTeaser'))

    # chasing the mouse, running, the other bowls and the withered plant
    add(sprite_obj('ToyMouse', 'toy_mouse', -2.85, -4.55))
    add(sprite_obj('DogPounce', 'dog_mouse_1', -1.85, -4.45))
    add(sprite_obj('CatWhiteRun', 'cat_white_run_left_0', 0.35, -4.3))
    add(sprite_obj('BowlEmpty', 'bowl_empty', 1.75, -4.0))
    add(sprite_obj('BowlFishFull', 'bowl_fish_full', 2.1, -4.7))
    add(sprite_obj('PlantWithered', 'plant_withered', 3.05, -4.2))
    add(sprite_obj('BowlFishEmpty', 'bowl_fish_empty', 1.35, -3.3 - 0.1))

    # the need bubbles
    for i, icon in enumerate(['hungry', 'tired', 'happy', 'indifferent', 'curious']):
        x = -2.7 + i * 1.35
        add(sprite_obj(f'Bubble_{icon}', 'bubble', x, -5.2, 10))
        add(sprite_obj(f'Icon_{icon}', f'icon_{icon}', x, -5.2, 11))
    return {'objects': objs}
