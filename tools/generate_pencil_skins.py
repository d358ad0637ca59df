#!/usr/bin/env python3
"""Writes the pencil skins' pictures, assets/Sprites/Skins/pencil_skin_N.svg.

Every skin is drawn on the same 160 x 160 frame with the writing tip in the bottom-left corner,
so the pencil that follows the finger draws from the same point whichever skin is equipped.
A skin is a body colour, a stripe pattern and an end cap; run this after changing the table.
"""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Sprites", "Skins")

# name, body, edge, stripe colour, stripe style, cap, cap band
SKINS = [
    ("classic", "#f7c23a", "#8a6a14", "#e0a820", "line", "#f08a8a", "#c9c9c9"),
    ("ocean", "#3a8ff7", "#1b4a8a", "#8cc4ff", "waves", "#ffffff", "#9fb3c8"),
    ("cherry", "#e84a5f", "#7d1f2c", "#ff9aa8", "dots", "#ffe0e6", "#e0b050"),
    ("forest", "#4caf50", "#245c27", "#a5d6a7", "line", "#8d6e63", "#5d4037"),
    ("candy", "#ffffff", "#b0303a", "#e53945", "bands", "#ff9ec4", "#e53945"),
    ("midnight", "#2e2e3a", "#0d0d14", "#e8c25a", "line", "#e8c25a", "#9a7b2c"),
    ("lavender", "#b39ddb", "#5e35b1", "#ede7f6", "dots", "#f8bbd0", "#7e57c2"),
    ("rainbow", "#f7c23a", "#5a4a2a", "", "rainbow", "#ffffff", "#4a90e2"),
]


def body_pattern(stripe, style):
    if style == "line":
        return f'<path d="M28 132 L136 24" stroke="{stripe}" stroke-width="5"/>'
    if style == "waves":
        return (f'<path d="M24 128 Q40 104 56 100 T88 68 T120 36" fill="none" '
                f'stroke="{stripe}" stroke-width="5" stroke-linecap="round"/>')
    if style == "dots":
        return "".join(f'<circle cx="{x}" cy="{160 - x}" r="5" fill="{stripe}"/>'
                       for x in (40, 62, 84, 106, 126))
    if style == "bands":
        out = []
        for i in range(6):
            a = 24 + i * 18
            out.append(f'<path d="M{a} {164 - a - 12} L{a + 12} {164 - a}" '
                       f'stroke="{stripe}" stroke-width="9" stroke-linecap="butt"/>')
        return "".join(out)
    if style == "rainbow":
        # Six bands along the body: the body's two long edges are 28 units apart on each axis.
        colours = ["#e53935", "#fb8c00", "#fdd835", "#43a047", "#1e88e5", "#8e24aa"]
        out = []
        for i, c in enumerate(colours):
            t = 28 * (i + 0.5) / len(colours)
            out.append(f'<path d="M{14 + t:.1f} {118 + t:.1f} L{122 + t:.1f} {10 + t:.1f}" '
                       f'stroke="{c}" stroke-width="7"/>')
        return "".join(out)
    return ""


def svg(body, edge, stripe, style, cap, band):
    return f'''<svg xmlns="http://www.w3.org/2000/svg" width="160" height="160" viewBox="0 0 160 160">
  <path d="M4 156 L14 118 L42 146 Z" fill="#f3d9b1" stroke="{edge}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M4 156 L8 141 L19 152 Z" fill="#333333"/>
  <path d="M14 118 L122 10 L150 38 L42 146 Z" fill="{body}" stroke="{edge}" stroke-width="3" stroke-linejoin="round"/>
  {body_pattern(stripe, style)}
  <path d="M14 118 L122 10 L150 38 L42 146 Z" fill="none" stroke="{edge}" stroke-width="3" stroke-linejoin="round"/>
  <path d="M116 16 L128 4 L156 32 L144 44 Z" fill="{band}" stroke="{edge}" stroke-width="2"/>
  <path d="M128 4 L134 -2 L162 26 L156 32 Z" fill="{cap}" stroke="{edge}" stroke-width="3"/>
</svg>
'''


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, (name, *look) in enumerate(SKINS):
        with open(os.path.join(OUT, f"pencil_skin_{i}.svg"), "w") as f:
            f.write(svg(*look))
        print(f"pencil_skin_{i}.svg  {name}")


if __name__ == "__main__":
    main()
