#!/usr/bin/env python3
"""What a screen reader hears from Quillmere, read through AT-SPI.

Finds the game on the accessibility bus, prints its window and the balls,
sliders and messages in it, then takes over a game, turns the aim and plays a
shot through the accessibility interface (actions and values, as a screen
reader's user would), printing every message and name change as it is heard.
"""
import sys
import time

import pyatspi
from gi.repository import GLib


def find_game(timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and 'quillmere' in (app.name or '').lower():
                for window in app:
                    if window is not None:
                        return window
        time.sleep(0.5)
    sys.exit('the game did not appear on the accessibility bus')


def children(obj):
    return [c for c in obj if c is not None]


def value_of(obj):
    try:
        v = obj.queryValue()
    except NotImplementedError:
        return None
    return v.currentValue, v.minimumValue, v.maximumValue


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def said(obj):
    role = obj.getRoleName()
    text = f'{role}: "{obj.name}"'
    value = value_of(obj)
    if value is not None:
        text += f' value {value[0]:g} (from {value[1]:g} to {value[2]:g})'
    if obj.description:
        text += f' - {obj.description}'
    return text


def tree(window, only=None):
    print(said(window))
    for c in children(window):
        if only and c.getRoleName() not in only:
            continue
        if c.getRoleName() in ('label', 'status bar') and not showing(c):
            continue
        print('   ', said(c), '' if showing(c) else '(not shown)')


def named(window, name):
    for c in children(window):
        if c.name == name and showing(c):
            return c
    return None


def press(window, name):
    button = named(window, name)
    if not button:
        print(f'-- no "{name}" to press')
        return
    action = button.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ('Press', 'press', 'click'):
            print(f'-- pressing "{name}"')
            action.doAction(i)
            return


def heard(event):
    role = event.source.getRoleName() if event.source else ''
    if event.type.startswith('object:property-change:accessible-name'):
        if event.source.name and role in ('status bar', 'image', 'slider') or (role == 'label' and showing(event.source)):
            print(f'heard ({role}): {event.source.name}')
    elif event.type.startswith('object:state-changed:showing') and event.detail1 and role == 'label':
        print(f'shown ({role}): {event.source.name}')
    elif event.type.startswith('object:property-change:accessible-value') and role == 'slider':
        v = value_of(event.source)
        if v:
            print(f'heard ({role}): {event.source.name} {v[0]:g}')


def main():
    window = find_game()
    print('== the window as it opens')
    tree(window)
    pyatspi.Registry.registerEventListener(
        heard, 'object:property-change:accessible-name', 'object:state-changed:showing',
        'object:property-change:accessible-value')

    def take_over():
        press(window, 'CLICK HERE TO PLAY')
        return False

    def aim():
        print('== the first shot set up')
        tree(window, only=('image', 'slider', 'label', 'status bar'))
        slider = named(window, 'Shot direction')
        if slider:
            v = slider.queryValue()
            print(f'-- setting the direction from {v.currentValue:g} to {v.currentValue + 10:g} degrees')
            v.currentValue = v.currentValue + 10
        return False

    def shoot():
        press(window, 'SHOOT')
        return False

    def after():
        print('== after the shot')
        tree(window, only=('image', 'slider', 'label', 'status bar'))
        pyatspi.Registry.stop()
        return False

    GLib.timeout_add(2000, take_over)
    GLib.timeout_add(5000, aim)
    GLib.timeout_add(7000, shoot)
    GLib.timeout_add(25000, after)
    pyatspi.Registry.start()


if __name__ == '__main__':
    main()
