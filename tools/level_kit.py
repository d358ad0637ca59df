#!/usr/bin/env python3
"""Builds level templates (assets/Levels/LevelNNNN.json) from short descriptions.

A level is a picture (an SVG sprite, 1000 x 1000 units, y down as in SVG) with parts shown and
hidden by gesture triggers, changers and counters. Positions below are given in picture units
(x right, y down, as in the SVG), converted here to the level's own coordinates (centre origin,
y up). Every trigger's rectangle is a square round its answer, and its drawing area a square a
quarter of the answer's size larger on every side than the answer, so a stroke begun on the object the answer joins still counts. A trigger that
is hidden when the level starts gets its own recogniser (the level's shapes), because the level
hands its recogniser only to the drawing areas shown at start.

    python3 tools/level_kit.py            # writes every level described in tools/levels/
Then check them with `build/pencilpuzzle --check-levels` and refresh the icons with
`build/pencilpuzzle --snapshot assets/LevelIcons`.
"""
import importlib.util
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARGIN = 0.25


def circle_points(n=16, cx=0.5, cy=0.5, r=0.5, start=0.0, sweep=360.0):
    pts = []
    for i in range(n):
        a = math.radians(start + sweep * i / n)
        pts.append([round(cx + r * math.cos(a), 4), round(cy + r * math.sin(a), 4)])
    return pts


def arc_points(n, start, end, cx=0.5, cy=0.5, rx=0.5, ry=0.5):
    pts = []
    for i in range(n + 1):
        a = math.radians(start + (end - start) * i / n)
        pts.append([round(cx + rx * math.cos(a), 4), round(cy + ry * math.sin(a), 4)])
    return pts


def bowl_points(n=16, exponent=2.5):
    """A smile: the lower half of a superellipse, a little fuller than a half circle, so that
    it is told from a V."""
    pts = []
    for i in range(n + 1):
        t = math.pi + math.pi * i / n
        c, s = math.cos(t), math.sin(t)
        pts.append([round(0.5 + 0.5 * math.copysign(abs(c) ** (2 / exponent), c), 4),
                    round(1 + math.copysign(abs(s) ** (2 / exponent), s), 4)])
    return pts


def wave_points(periods=2, amp=0.5, n=32, vertical=False):
    pts = []
    for i in range(n + 1):
        u = i / n
        v = 0.5 + amp * math.sin(2 * math.pi * periods * u)
        pts.append([round(v, 4), round(1 - u, 4)] if vertical else [round(u, 4), round(v, 4)])
    return pts


def spiral_points(turns=2.5, n=60):
    pts = []
    for i in range(n + 1):
        u = i / n
        a = 2 * math.pi * turns * u
        pts.append([round(0.5 + 0.5 * u * math.cos(a), 4), round(0.5 + 0.5 * u * math.sin(a), 4)])
    return pts


def heart_points(n=32):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append([round(0.5 + x / 34, 4), round(0.55 + y / 34, 4)])
    return pts


# Shapes, each a list of (points, closed) lines in 0..1 of the trigger's rectangle, y up.
SHAPES = {
    "line": [([[0, 0.5], [1, 0.5]], False)],
    "upright": [([[0.5, 1], [0.5, 0]], False)],
    "circle": [(circle_points(16), True)],
    "square": [([[0, 1], [1, 1], [1, 0], [0, 0]], True)],
    "triangle": [([[0, 0], [0.5, 1], [1, 0]], True)],
    "cone": [([[0, 1], [1, 1], [0.5, 0]], True)],
    "V": [([[0, 1], [0.5, 0], [1, 1]], False)],
    "roof": [([[0, 0], [0.5, 1], [1, 0]], False)],
    "smile": [(bowl_points(), False)],
    "rainbow": [(arc_points(12, 180, 0, cy=0, ry=1), False)],
    "check": [([[0, 0.55], [0.35, 0], [1, 1]], False)],
    "zigzag": [([[0.55, 1], [0.2, 0.55], [0.75, 0.45], [0.4, 0]], False)],
    "wave": [(wave_points(2, 0.5), False)],
    "upwave": [(wave_points(2, 0.5, vertical=True), False)],
    "spiral": [(spiral_points(2.25), False)],
    "heart": [(heart_points(), True)],
    "cross": [([[0, 1], [1, 0]], False), ([[0, 0], [1, 1]], False)],
    "plus": [([[0.5, 1], [0.5, 0]], False), ([[0, 0.5], [1, 0.5]], False)],
    "hook": [([[0.5, 1], [0.5, 0.3]] + arc_points(8, 0, -180, cx=0.25, cy=0.3, rx=0.25, ry=0.3)[1:],
              False)],
    "mountains": [([[0, 0], [0.25, 1], [0.5, 0.3], [0.75, 1], [1, 0]], False)],
    "diamond": [([[0.5, 1], [1, 0.5], [0.5, 0], [0, 0.5]], True)],
    "moon": [(arc_points(10, 90, 270, cx=0.6, cy=0.5, rx=0.6, ry=0.5)
              + arc_points(10, 250, 110, cx=0.85, cy=0.5, rx=0.55, ry=0.47)[1:-1], True)],
    "ell": [([[0, 1], [0, 0], [1, 0]], False)],
    "steps": [([[0, 0], [0.33, 0], [0.33, 0.5], [0.66, 0.5], [0.66, 1], [1, 1]], False)],
    "loop": [([[0, 0.2]] + arc_points(14, -80, 260, cx=0.5, cy=0.55, rx=0.3, ry=0.45)
              + [[1, 0.2]], False)],
}


def picture_to_level(x, y):
    return [x - 500, 500 - y]


class Level:
    def __init__(self, number, picture, complete="All", prompt=False):
        self.number = number
        self.picture = picture
        self.complete = complete
        self.prompt = prompt
        self.shapes = []
        self.parts = []
        self.triggers = []
        self.logic = []
        self.hidden_trigger = False

    def shape(self, shape_id, kind, box_w, box_h):
        """Declares pattern `shape_id`: shape `kind` filling a box of box_w x box_h inside a
        square trigger rectangle as large as the box's longer side (a square keeps the drawing
        area's mapping of the screen undistorted, so a tilt on the screen is the same tilt to
        the recogniser)."""
        side = max(box_w, box_h)
        sx, sy = box_w / side, box_h / side
        lines = [([[round(0.5 + (x - 0.5) * sx, 4), round(0.5 + (y - 0.5) * sy, 4)] for x, y in pts],
                  closed) for pts, closed in SHAPES[kind]]
        for sid, known in self.shapes:
            if sid == shape_id:
                if known != lines:
                    raise ValueError("Level%04d: pattern '%s' declared twice with other points"
                                     % (self.number, shape_id))
                return lines
        self.shapes.append((shape_id, lines))
        return lines

    def part(self, name, sprite, box, active=False, parent="Picture"):
        """box: (x, y, w, h) in picture units, the part's top left corner and size."""
        x, y, w, h = box
        self.parts.append((parent, {
            "name": name,
            "active": active,
            "rect": {"pos": picture_to_level(x + w / 2, y + h / 2), "size": [w, h]},
            "components": [{"type": "Image", "sprite": "Sprites/Levels/" + sprite,
                            "raycastTarget": False}],
        }))
        return "Picture/" + name if parent == "Picture" else parent + "/" + name

    def trigger(self, name, kind, box, show=(), hide=(), similar=(), active=True, shape_id=None):
        """box: (x, y, w, h) in picture units: the rectangle the answer (shape `kind`) fills."""
        x, y, w, h = box
        shape_id = shape_id or kind
        lines = self.shape(shape_id, kind, w, h)
        side = max(w, h)
        xs = [(p[0] - 0.5) * side for pts, _ in lines for p in pts]
        ys = [(p[1] - 0.5) * side for pts, _ in lines for p in pts]
        # The drawing area: a square round the answer, a quarter of its size larger each side.
        area_side = (1 + 2 * MARGIN) * max(max(xs) - min(xs), max(ys) - min(ys))
        area = {"type": "DrawingArea"}
        if not active:
            area["recognizer"] = "Shapes"
            self.hidden_trigger = True
        trig = {"type": "GestureTrigger", "idGesture": shape_id, "showObjects": list(show),
                "hideObjects": list(hide)}
        if similar:
            trig["similarShapes"] = list(similar)
        self.triggers.append({
            "name": name,
            "active": active,
            "rect": {"pos": picture_to_level(x + w / 2, y + h / 2), "size": [side, side]},
            "components": [trig],
            "children": [{
                "name": "DrawingArea",
                "rect": {"pos": [round((max(xs) + min(xs)) / 2, 1),
                                 round((max(ys) + min(ys)) / 2, 1)],
                         "size": [round(area_side, 1), round(area_side, 1)]},
                "components": [area],
            }],
        })
        return name

    def changer(self, name, wait, show=(), hide=(), delay=0.5, invert=None, top_panel=False):
        c = {"type": "Changer", "waitForTriggers": list(wait), "needToShow": list(show),
             "needToHide": list(hide), "delay": delay}
        if invert is not None:
            c["invert"] = invert
        if top_panel:
            c["disableTopPanelOnComplete"] = True
        self.logic.append({"name": name, "components": [c]})
        return name

    def counter(self, name, targets, count):
        self.logic.append({"name": name, "components": [
            {"type": "MultyTriggerCounter", "targets": list(targets), "counter": count}]})
        return name

    def patterns(self):
        return [{"id": sid, "lines": [{"points": pts, "closed": closed} for pts, closed in lines]}
                for sid, lines in self.shapes]

    def build(self):
        picture = {
            "name": "Picture",
            "active": True,
            "rect": {"pos": [0, 0], "size": [1000, 1000]},
            "components": [{"type": "Image", "sprite": "Sprites/Levels/" + self.picture,
                            "raycastTarget": False}],
            "children": [],
        }
        by_name = {"Picture": picture}
        for parent, obj in self.parts:
            by_name[parent.split("/")[-1]]["children"].append(obj)
            by_name[obj["name"]] = obj
            obj.setdefault("children", [])
        for obj in list(by_name.values()):
            if not obj.get("children"):
                obj.pop("children", None)
        children = [picture] + self.triggers + self.logic
        if self.prompt:
            children.append(tutorial_prompt())
        if self.hidden_trigger:
            children.append({"name": "Shapes", "components": [
                {"type": "GestureRecognizer", "patterns": self.patterns()}]})
        children.append({"name": "StrokeLine", "rect": {"stretch": True},
                         "components": [{"type": "UILineRenderer", "raycastTarget": False}]})
        return {
            "name": "Level%04d" % self.number,
            "rect": {"stretch": True},
            "components": [
                {"type": "BaseLevel", "completeType": self.complete,
                 "gesturePatterns": self.patterns()},
                {"type": "LineDraw", "line": "StrokeLine"},
            ],
            "children": children,
        }


def tutorial_prompt():
    return {
        "name": "Prompt",
        "rect": {"pos": [0, 560], "size": [900, 100]},
        "components": [
            {"type": "Text", "text": "", "font": "NotoSans-Bold", "fontSize": 54,
             "alignment": "Center", "color": "#3B3B58", "raycastTarget": False,
             "enableWordWrapping": False, "enableAutoSizing": True, "fontSizeMin": 28,
             "fontSizeMax": 54},
            {"type": "LocalizedItem", "stringId": "tutorial_draw"},
        ],
    }


def write_level(level):
    path = os.path.join(ROOT, "assets", "Levels", "Level%04d.json" % level.number)
    with open(path, "w") as f:
        json.dump(level.build(), f, indent=2, ensure_ascii=False)
        f.write("\n")


def write_svg(name, width, height, body):
    path = os.path.join(ROOT, "assets", "Sprites", "Levels", name + ".svg")
    with open(path, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">\n%s\n</svg>\n' % (width, height, width, height,
                                                        body.strip("\n")))


def main():
    folder = os.path.join(ROOT, "tools", "levels")
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".py"):
            continue
        module_spec = importlib.util.spec_from_file_location(file[:-3], os.path.join(folder, file))
        mod = importlib.util.module_from_spec(module_spec)
        sys.modules[file[:-3]] = mod
        module_spec.loader.exec_module(mod)
        for level in mod.levels():
            write_level(level)
            print("wrote Level%04d" % level.number)


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    main()
