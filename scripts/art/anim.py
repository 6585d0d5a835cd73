"""Animator controllers (resources/Anim/*.json) for the pets, furniture and toys."""

PET_BOOLS = ['isMoving', 'isSleeping', 'isEating', 'isPatting', 'isAttracted', 'isCatTeasering', 'isPlayingMouse']
PET_FLOATS = ['horizontal', 'vertical', 'speed']
PET_TRIGGERS = ['sleepTrigger', 'getUpTrigger', 'startEatTrigger', 'finishEatTrigger', 'startPatTrigger',
                'endPatTrigger', 'startCatTeaserTrigger', 'endCatTeaserTrigger', 'startPlayMouseTrigger',
                'endPlayMouseTrigger']
PET_INTS = ['idleIndex']

# Activities, highest priority first: (state, bool, start trigger, end trigger, clip, fps, frames)
ACTIVITIES = [
    ('Sleep', 'isSleeping', 'sleepTrigger', 'getUpTrigger', 'sleep', 2, ['sleep_0', 'sleep_1']),
    ('Eat', 'isEating', 'startEatTrigger', 'finishEatTrigger', 'eat', 4, ['eat_0', 'eat_1', 'eat_2', 'eat_1']),
    ('Patted', 'isPatting', 'startPatTrigger', 'endPatTrigger', 'patted', 3, ['patted_0', 'patted_1']),
    ('CatTeaser', 'isCatTeasering', 'startCatTeaserTrigger', 'endCatTeaserTrigger', 'teaser', 6,
     ['teaser_0', 'teaser_1', 'teaser_2', 'teaser_1']),
    ('PlayMouse', 'isPlayingMouse', 'startPlayMouseTrigger', 'endPlayMouseTrigger', 'mouse', 5,
     ['mouse_0', 'mouse_1', 'mouse_2']),
    ('Attracted', 'isAttracted', None, None, 'attracted', 4, ['attracted_0', 'attracted_1']),
]

# Activity flags that stay set while the pet walks (the teaser's: from the end of the attraction on).
WALKS_WHILE = {'isCatTeasering'}

# A normalised direction is dominated by x when |x| > cos 45deg.
DIAG = 0.7071
WALK_RUN_SPLIT = 0.75  # speed is 0.5 walking, 1.0 running


def cond(param, mode='If', threshold=None):
    c = {'param': param, 'mode': mode}
    if threshold is not None:
        c['threshold'] = threshold
    return c


def transition(src, dst, conditions=(), exit_time=None, self_ok=None):
    t = {'from': src, 'to': dst, 'conditions': list(conditions)}
    if exit_time is not None:
        t['hasExitTime'] = True
        t['exitTime'] = exit_time
    if self_ok is not None:
        t['canTransitionToSelf'] = self_ok
    return t


def direction_conditions(d):
    """Conditions that pick exactly one of the four directions from horizontal/vertical."""
    if d == 'right':
        return [cond('horizontal', 'Greater', DIAG)]
    if d == 'left':
        return [cond('horizontal', 'Less', -DIAG)]
    band = [cond('horizontal', 'Less', DIAG), cond('horizontal', 'Greater', -DIAG)]
    if d == 'up':
        return band + [cond('vertical', 'Greater', 0.0001)]
    return band + [cond('vertical', 'Less', 0.0001)]


def pet_controller(prefix):
    params = ([{'name': n, 'type': 'Bool', 'default': False} for n in PET_BOOLS] +
              [{'name': n, 'type': 'Float', 'default': 0} for n in PET_FLOATS] +
              [{'name': n, 'type': 'Trigger'} for n in PET_TRIGGERS] +
              [{'name': n, 'type': 'Int', 'default': 0} for n in PET_INTS])
    clips, states, trans = [], [], []

    def clip(name, frames, fps, loop=True):
        clips.append({'name': name, 'frames': [f'{prefix}_{f}' for f in frames], 'frameRate': fps, 'loop': loop})

    # idles: "Idle" rolls idleIndex on entry and hands over to one of the three variants
    clip('idle1', ['idle1_0', 'idle1_0', 'idle1_0', 'idle1_1', 'idle1_2', 'idle1_1'], 4)
    clip('idle2', ['idle2_0', 'idle2_1', 'idle2_2', 'idle2_1'], 4)
    clip('idle3', ['idle3_0', 'idle3_1', 'idle3_2', 'idle3_1'], 4)
    states.append({'name': 'Idle', 'clip': 'idle1',
                   'behaviours': [{'type': 'RandomIdleBehaviour', 'idleAnimationCount': 3}]})
    for i in (1, 2, 3):
        states.append({'name': f'Idle{i}', 'clip': f'idle{i}'})

    movement = []
    for gait, fps in (('walk', 8), ('run', 12)):
        for d in ('down', 'up', 'left', 'right'):
            name = f'{gait.capitalize()}_{d.capitalize()}'
            clip(f'{gait}_{d}', [f'{gait}_{d}_{i}' for i in range(4)], fps)
            states.append({'name': name, 'clip': f'{gait}_{d}'})
            movement.append((name, gait, d))
    for state, _, _, _, clip_name, fps, frames in ACTIVITIES:
        clip(clip_name, frames, fps)
        states.append({'name': state, 'clip': clip_name})

    # activities win over movement and over lower activities; a pet already counted as playing with
    # the teaser still walks over to it, so that flag shows its pose only while standing
    higher = []
    for state, flag, start, _, _, _, _ in ACTIVITIES:
        guard = [cond(b, 'IfNot') for b in higher]
        standing = [cond('isMoving', 'IfNot')] if flag in WALKS_WHILE else []
        trans.append(transition('Any', state, [cond(flag)] + standing + guard, self_ok=False))
        if start:
            trans.append(transition('Any', state, [cond(start)] + guard, self_ok=False))
        higher.append(flag)
    idle_guard = [cond(b, 'IfNot') for b in higher if b not in WALKS_WHILE]
    for name, gait, d in movement:
        speed = cond('speed', 'Less' if gait == 'walk' else 'Greater', WALK_RUN_SPLIT)
        trans.append(transition('Any', name, [cond('isMoving'), speed] + direction_conditions(d) + idle_guard,
                                self_ok=False))

    for i in (1, 2, 3):
        trans.append(transition('Idle', f'Idle{i}', [cond('idleIndex', 'Equals', i)]))
        trans.append(transition(f'Idle{i}', 'Idle', exit_time=2))
    for name, _, _ in movement:
        trans.append(transition(name, 'Idle', [cond('isMoving', 'IfNot')]))
    for state, flag, start, end, _, _, _ in ACTIVITIES:
        if end:
            trans.append(transition(state, 'Idle', [cond(end)]))
        trans.append(transition(state, 'Idle', [cond(flag, 'IfNot')]))
        if start:
            # a start trigger that arrives while already in the state is used up here
            trans.append(transition(state, state, [cond(start)]))
    return {'parameters': params, 'clips': clips, 'defaultState': 'Idle', 'states': states, 'transitions': trans}


def two_state(param, off_state, off_frames, on_state, on_frames, fps, default=False):
    return {
        'parameters': [{'name': param, 'type': 'Bool', 'default': default}],
        'clips': [{'name': off_state.lower(), 'frames': off_frames, 'frameRate': fps, 'loop': True},
                  {'name': on_state.lower(), 'frames': on_frames, 'frameRate': fps, 'loop': True}],
        'defaultState': on_state if default else off_state,
        'states': [{'name': off_state, 'clip': off_state.lower()}, {'name': on_state, 'clip': on_state.lower()}],
        'transitions': [transition(off_state, on_state, [cond(param)]),
                        transition(on_state, off_state, [cond(param, 'IfNot')])],
    }


def food(full, empty):
    return two_state('isEmpty', 'Full', [full], 'Empty', [empty], 1)


def plant():
    return {
        'parameters': [{'name': 'healthLevel', 'type': 'Int', 'default': 100}],
        'clips': [{'name': 'healthy', 'frames': ['plant_healthy'], 'frameRate': 1},
                  {'name': 'wilting', 'frames': ['plant_wilting'], 'frameRate': 1},
                  {'name': 'withered', 'frames': ['plant_withered'], 'frameRate': 1}],
        'defaultState': 'Healthy',
        'states': [{'name': 'Healthy', 'clip': 'healthy'}, {'name': 'Wilting', 'clip': 'wilting'},
                   {'name': 'Withered', 'clip': 'withered'}],
        # 60..100 healthy, 10..59 needs water, 0..9 withered
        'transitions': [
            transition('Any', 'Healthy', [cond('healthLevel', 'Greater', 59)], self_ok=False),
            transition('Any', 'Wilting', [cond('healthLevel', 'Greater', 9), cond('healthLevel', 'Less', 60)],
                       self_ok=False),
            transition('Any', 'Withered', [cond('healthLevel', 'Less', 10)], self_ok=False),
        ],
    }


def speaker():
    return two_state('isPlaying', 'Idle', ['speaker'], 'Playing', ['speaker_playing_0', 'speaker_playing_1'], 4)


def speaker_wave():
    return {'parameters': [], 'clips': [{'name': 'wave', 'frames': [f'speaker_wave_{i}' for i in range(3)],
                                         'frameRate': 6}],
            'states': [{'name': 'Wave', 'clip': 'wave'}], 'transitions': []}


def tv():
    return two_state('isOn', 'Off', ['tv_off'], 'On', [f'tv_on_{i}' for i in range(3)], 4)


def cat_teaser():
    return {
        'parameters': [{'name': 'startWaveTrigger', 'type': 'Trigger'}],
        'clips': [{'name': 'sway', 'frames': ['cat_teaser', 'cat_teaser_wave_0'], 'frameRate': 2},
                  {'name': 'wave', 'frames': ['cat_teaser_wave_0', 'cat_teaser_wave_1', 'cat_teaser_wave_0',
                                              'cat_teaser_wave_2'], 'frameRate': 8}],
        'defaultState': 'Idle',
        'states': [{'name': 'Idle', 'clip': 'sway'}, {'name': 'Wave', 'clip': 'wave'}],
        'transitions': [transition('Any', 'Wave', [cond('startWaveTrigger')]),
                        transition('Wave', 'Idle', exit_time=4)],
    }


def toy_mouse():
    moving = lambda on: [cond('isMoving', 'If' if on else 'IfNot')]
    right, left = cond('horizontal', 'Greater', 0.01), cond('horizontal', 'Less', -0.01)
    return {
        'parameters': [{'name': 'isMoving', 'type': 'Bool', 'default': False},
                       {'name': 'horizontal', 'type': 'Float', 'default': 0},
                       {'name': 'vertical', 'type': 'Float', 'default': -1}],
        'clips': [{'name': 'idle_left', 'frames': ['toy_mouse'], 'frameRate': 1},
                  {'name': 'idle_right', 'frames': ['toy_mouse_right'], 'frameRate': 1},
                  {'name': 'run_left', 'frames': ['toy_mouse_wiggle_0', 'toy_mouse_wiggle_1'], 'frameRate': 10},
                  {'name': 'run_right', 'frames': ['toy_mouse_right_wiggle_0', 'toy_mouse_right_wiggle_1'],
                   'frameRate': 10}],
        'defaultState': 'Idle_Left',
        'states': [{'name': 'Idle_Left', 'clip': 'idle_left'}, {'name': 'Idle_Right', 'clip': 'idle_right'},
                   {'name': 'Run_Left', 'clip': 'run_left'}, {'name': 'Run_Right', 'clip': 'run_right'}],
        'transitions': [
            transition('Any', 'Run_Right', moving(True) + [right], self_ok=False),
            transition('Any', 'Run_Left', moving(True) + [left], self_ok=False),
            transition('Any', 'Idle_Right', moving(False) + [right], self_ok=False),
            transition('Any', 'Idle_Left', moving(False) + [left], self_ok=False),
            # straight up or down keeps the facing it had
            transition('Idle_Left', 'Run_Left', moving(True)),
            transition('Idle_Right', 'Run_Right', moving(True)),
            transition('Run_Left', 'Idle_Left', moving(False)),
            transition('Run_Right', 'Idle_Right', moving(False)),
        ],
    }


def all_controllers():
    return {
        'Pet_CatBrown': pet_controller('cat_brown'),
        'Pet_CatWhite': pet_controller('cat_white'),
        'Pet_Dog': pet_controller('dog'),
        'Food': food('bowl_full', 'bowl_empty'),
        'Food_Fish': food('bowl_fish_full', 'bowl_fish_empty'),
        'Plant': plant(),
        'Speaker': speaker(),
        'SpeakerWave': speaker_wave(),
        'TV': tv(),
        'CatTeaser': cat_teaser(),
        'ToyMouse': toy_mouse(),
    }
