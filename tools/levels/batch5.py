"""Levels 26 to 30: a loop, an ice cream in two steps, a letter in three, a chair, a cake."""
from level_kit import SHAPES, Level, write_svg

SKY = '<rect x="0" y="0" width="1000" height="1000" rx="60" fill="%s"/>'
KID = """
  <g transform="translate(%d %d)"><circle r="40" fill="#f2c9a0"/><path d="M-42 -6 q42 -64 84 0 q-20 -20 -42 -22 q-22 2 -42 22z" fill="%s"/>
  <circle cx="-13" cy="0" r="5" fill="#333"/><circle cx="13" cy="0" r="5" fill="#333"/>
  <path d="M-12 18 q12 10 24 0" stroke="#8a4a2b" stroke-width="4" fill="none"/>
  <rect x="-36" y="40" width="72" height="90" rx="14" fill="%s"/>
  <path d="M-18 130 v50 M18 130 v50" stroke="#2f4f7f" stroke-width="16" stroke-linecap="round"/></g>
"""


def art():
    # 26: the roller coaster track has a gap where the loop goes.
    write_svg("coaster", 1000, 1000, SKY % "#ffe9f5" + """
  <circle cx="860" cy="140" r="60" fill="#ffd84d"/>
  <rect x="0" y="860" width="1000" height="140" fill="#8fd16a"/>
  <path d="M0 720 H250 M750 720 H1000" stroke="#e8453c" stroke-width="18"/>
  <path d="M60 720 v140 M180 720 v140 M820 720 v140 M940 720 v140" stroke="#9aa3ad" stroke-width="12"/>
  <g transform="translate(120 660)"><rect x="-60" y="-30" width="120" height="60" rx="14" fill="#4a6fd1"/>
  <circle cx="-30" cy="36" r="14" fill="#333"/><circle cx="30" cy="36" r="14" fill="#333"/>
  <circle cx="-18" cy="-52" r="20" fill="#f2c9a0"/><circle cx="24" cy="-52" r="20" fill="#f2c9a0"/></g>
""")
    # The loop of track follows the shape the player draws.
    pts = SHAPES["loop"][0][0]
    path = " ".join(("M" if i == 0 else "L") + "%.0f %.0f" % (10 + x * 500, 10 + (1 - y) * 540)
                    for i, (x, y) in enumerate(pts))
    write_svg("coaster_loop", 520, 560, '<path d="%s" stroke="#e8453c" stroke-width="18" '
              'fill="none" stroke-linecap="round" stroke-linejoin="round"/>' % path)
    write_svg("coaster_car", 180, 130, """
  <rect x="30" y="40" width="120" height="60" rx="14" fill="#4a6fd1"/>
  <circle cx="60" cy="106" r="14" fill="#333"/><circle cx="120" cy="106" r="14" fill="#333"/>
  <circle cx="72" cy="18" r="20" fill="#f2c9a0"/><circle cx="114" cy="18" r="20" fill="#f2c9a0"/>
  <path d="M50 -2 l10 -10 M140 -2 l-10 -10" stroke="#3b3b58" stroke-width="6"/>
""")

    # 27: an ice cream with no cone, then no scoop.
    write_svg("kiosk", 1000, 1000, SKY % "#d8f4ff" + """
  <rect x="0" y="820" width="1000" height="180" fill="#f4d9a0"/>
  <rect x="560" y="300" width="380" height="520" fill="#ffffff" stroke="#e0a0b0" stroke-width="10"/>
  <path d="M540 300 h420 l-30 -90 h-360z" fill="#ff8fb1"/>
  <path d="M600 210 v90 M680 210 v90 M760 210 v90 M840 210 v90" stroke="#ffffff" stroke-width="20"/>
  <rect x="600" y="380" width="300" height="120" rx="12" fill="#bfe6ff"/>
""" + KID % (220, 640, "#8a4a2b", "#ff8fb1") + """
  <path d="M250 700 L330 600" stroke="#f2c9a0" stroke-width="16" stroke-linecap="round"/>
""")
    write_svg("kiosk_cone", 120, 200, """
  <path d="M0 0 H120 L60 200 Z" fill="#e0a55a" stroke="#a0692a" stroke-width="6" stroke-linejoin="round"/>
  <path d="M20 20 L90 90 M60 10 L105 55 M100 10 L30 130 M60 10 L15 60" stroke="#a0692a" stroke-width="4"/>
""")
    write_svg("kiosk_scoop", 150, 140, '<circle cx="75" cy="75" r="66" fill="#ff8fb1" stroke="#d9607f" stroke-width="6"/><circle cx="75" cy="12" r="14" fill="#e8453c"/>')
    write_svg("kiosk_yum", 120, 60, '<path d="M20 30 q40 30 80 0" stroke="#8a4a2b" stroke-width="6" fill="none" stroke-linecap="round"/><circle cx="110" cy="10" r="6" fill="#ff8fb1"/>')

    # 28: a letter to send: close the flap, add the stamp, and the pigeon takes it.
    write_svg("desk", 1000, 1000, SKY % "#f3ecff" + """
  <rect x="0" y="780" width="1000" height="220" fill="#a0692a"/>
  <rect x="620" y="120" width="300" height="240" fill="#bfe6ff" stroke="#ffffff" stroke-width="16"/>
  <path d="M770 120 v240 M620 240 h300" stroke="#ffffff" stroke-width="10"/>
  <rect x="140" y="140" width="80" height="180" rx="10" fill="#4caf50"/><path d="M180 140 v-60" stroke="#3f9a3a" stroke-width="10"/>
  <circle cx="180" cy="70" r="30" fill="#ff8fb1"/>
""")
    write_svg("desk_open", 520, 380, """
  <rect x="10" y="60" width="500" height="310" rx="12" fill="#fff7e0" stroke="#c9a66b" stroke-width="8"/>
  <path d="M10 60 L260 0 L510 60" fill="#fff2cc" stroke="#c9a66b" stroke-width="8" stroke-linejoin="round"/>
  <rect x="90" y="30" width="340" height="140" fill="#ffffff" stroke="#d9d9d9" stroke-width="4"/>
  <path d="M120 70 h280 M120 110 h220" stroke="#9aa3ad" stroke-width="8"/>
""")
    write_svg("desk_closed", 520, 380, """
  <rect x="10" y="60" width="500" height="310" rx="12" fill="#fff7e0" stroke="#c9a66b" stroke-width="8"/>
  <path d="M10 64 L260 230 L510 64" fill="#fff2cc" stroke="#c9a66b" stroke-width="8" stroke-linejoin="round"/>
  <circle cx="260" cy="230" r="24" fill="#e8453c"/>
""")
    write_svg("desk_stamp", 130, 130, '<rect x="5" y="5" width="120" height="120" fill="#ff8fb1" stroke="#ffffff" stroke-width="8" stroke-dasharray="12 6"/><path d="M65 95 L35 65 A15 15 0 0 1 65 45 A15 15 0 0 1 95 65 Z" fill="#ffffff"/>')
    write_svg("desk_pigeon", 220, 160, """
  <ellipse cx="100" cy="90" rx="70" ry="44" fill="#9aa3ad"/><circle cx="160" cy="60" r="30" fill="#9aa3ad"/>
  <path d="M186 58 l24 8 l-24 8z" fill="#f2a83b"/><circle cx="166" cy="52" r="6" fill="#333"/>
  <path d="M90 70 q-40 -80 -80 -40 q40 10 60 60z" fill="#7d8694"/>
""")

    # 29: grandpa's chair has no seat and back.
    write_svg("porch", 1000, 1000, SKY % "#fff1d6" + """
  <rect x="0" y="820" width="1000" height="180" fill="#b5733a"/>
  <path d="M0 820 h1000" stroke="#8a4a2b" stroke-width="10"/>
  <path d="M420 820 v-180 M620 820 v-180" stroke="#8a5a2b" stroke-width="22" stroke-linecap="round"/>
  <g transform="translate(200 590)"><circle r="48" fill="#f2c9a0"/><path d="M-50 -10 q50 -60 100 0 q-10 -46 -50 -50 q-40 4 -50 50z" fill="#e6e6e6"/>
  <circle cx="-16" cy="-4" r="15" fill="none" stroke="#333" stroke-width="4"/><circle cx="16" cy="-4" r="15" fill="none" stroke="#333" stroke-width="4"/>
  <path d="M-14 24 q14 -8 28 0" stroke="#8a4a2b" stroke-width="4" fill="none"/>
  <rect x="-44" y="48" width="88" height="130" rx="16" fill="#4a6fd1"/>
  <path d="M-20 178 v50 M20 178 v50" stroke="#3b3b58" stroke-width="18" stroke-linecap="round"/>
  <path d="M44 70 l50 60" stroke="#8a5a2b" stroke-width="10" stroke-linecap="round"/></g>
  <g transform="translate(860 700)"><rect x="-40" y="0" width="80" height="120" fill="#e0884f"/><path d="M-40 0 q40 -60 80 0" fill="#3f9a3a"/></g>
""")
    write_svg("porch_chair", 260, 300, '<path d="M20 0 V260 H250" stroke="#8a5a2b" stroke-width="28" fill="none" stroke-linecap="round" stroke-linejoin="round"/>')
    write_svg("porch_sitting", 220, 260, """
  <g transform="translate(110 60)"><circle r="48" fill="#f2c9a0"/><path d="M-50 -10 q50 -60 100 0 q-10 -46 -50 -50 q-40 4 -50 50z" fill="#e6e6e6"/>
  <circle cx="-16" cy="-4" r="15" fill="none" stroke="#333" stroke-width="4"/><circle cx="16" cy="-4" r="15" fill="none" stroke="#333" stroke-width="4"/>
  <path d="M-14 20 q14 12 28 0" stroke="#8a4a2b" stroke-width="4" fill="none"/>
  <rect x="-44" y="48" width="88" height="110" rx="16" fill="#4a6fd1"/>
  <path d="M20 158 h70 v40" stroke="#3b3b58" stroke-width="18" fill="none" stroke-linecap="round"/></g>
""")
    write_svg("porch_cat", 140, 100, """
  <ellipse cx="70" cy="70" rx="50" ry="26" fill="#3b3b58"/><circle cx="110" cy="44" r="24" fill="#3b3b58"/>
  <path d="M92 30 l4 -22 l14 14z M128 30 l-4 -22 l-14 14z" fill="#3b3b58"/>
  <path d="M20 70 q-20 -30 0 -50" stroke="#3b3b58" stroke-width="10" fill="none" stroke-linecap="round"/>
""")

    # 30: the birthday cake needs its candles.
    write_svg("cake", 1000, 1000, SKY % "#fff0f5" + """
  <g stroke="#b06be0" stroke-width="6"><path d="M0 110 q125 80 250 0 q125 80 250 0 q125 80 250 0 q125 80 250 0" fill="none"/></g>
  <path d="M60 120 l30 60 l30 -50z M310 120 l30 60 l30 -50z M560 120 l30 60 l30 -50z M810 120 l30 60 l30 -50z" fill="#ffd84d"/>
  <rect x="0" y="800" width="1000" height="200" fill="#d8b48a"/>
  <ellipse cx="500" cy="800" rx="300" ry="40" fill="#ffffff"/>
  <rect x="260" y="600" width="480" height="190" rx="20" fill="#ff8fb1"/>
  <path d="M260 640 q40 40 80 0 q40 40 80 0 q40 40 80 0 q40 40 80 0 q40 40 80 0 q40 40 80 0" fill="#ffffff"/>
  <g fill="#ffffff"><circle cx="330" cy="720" r="10"/><circle cx="440" cy="740" r="10"/><circle cx="560" cy="720" r="10"/><circle cx="670" cy="740" r="10"/></g>
""" + KID % (130, 620, "#3b3b58", "#4a6fd1") + KID % (880, 620, "#e8453c", "#ffd84d"))
    write_svg("cake_candle", 40, 180, '<rect x="6" y="0" width="28" height="180" rx="6" fill="#6ec3f0" stroke="#2f7fb3" stroke-width="4"/><path d="M6 40 l28 -20 M6 90 l28 -20 M6 140 l28 -20" stroke="#ffffff" stroke-width="6"/>')
    write_svg("cake_flames", 440, 90, """
  <g fill="#ffb84d" stroke="#f2a83b" stroke-width="4"><path d="M70 80 q-26 -30 0 -72 q26 42 0 72z"/><path d="M220 80 q-26 -30 0 -72 q26 42 0 72z"/><path d="M370 80 q-26 -30 0 -72 q26 42 0 72z"/></g>
""")
    write_svg("cake_confetti", 1000, 500, """
  <rect x="100" y="80" width="20" height="10" fill="#e8453c" transform="rotate(30 110 85)"/>
  <rect x="300" y="40" width="20" height="10" fill="#3f9a3a"/><rect x="520" y="120" width="20" height="10" fill="#f2a83b"/>
  <rect x="700" y="60" width="20" height="10" fill="#6ec3f0" transform="rotate(50 710 65)"/>
  <rect x="880" y="140" width="20" height="10" fill="#b06be0"/><circle cx="200" cy="220" r="9" fill="#f2a83b"/>
  <circle cx="620" cy="260" r="9" fill="#e8453c"/><circle cx="820" cy="300" r="9" fill="#3f9a3a"/><circle cx="400" cy="300" r="9" fill="#b06be0"/>
""")


def levels():
    art()
    out = []

    l26 = Level(26, "coaster")
    loop = l26.part("Loop", "coaster_loop", (240, 278, 520, 560))
    car = l26.part("CarTop", "coaster_car", (410, 210, 180, 130))
    l26.trigger("LoopTrigger", "loop", (250, 288, 500, 540), show=[loop], similar=["spiral"])
    l26.changer("Ride", ["LoopTrigger"], show=[car], delay=0.5)
    out.append(l26)

    l27 = Level(27, "kiosk")
    cone = l27.part("Cone", "kiosk_cone", (300, 500, 120, 200))
    scoop = l27.part("Scoop", "kiosk_scoop", (285, 390, 150, 140))
    yum = l27.part("Yum", "kiosk_yum", (160, 640, 120, 60))
    l27.trigger("ConeTrigger", "cone", (305, 505, 110, 190), show=[cone], similar=["triangle"])
    l27.trigger("ScoopTrigger", "circle", (300, 400, 120, 120), show=[scoop], active=False,
                similar=["circle"])
    l27.changer("ShowScoop", ["ConeTrigger"], show=["ScoopTrigger"], delay=0.3)
    l27.changer("Yummy", ["ScoopTrigger"], show=[yum], delay=0.4)
    out.append(l27)

    l28 = Level(28, "desk")
    opened = l28.part("Open", "desk_open", (240, 400, 520, 380), active=True)
    closed = l28.part("Closed", "desk_closed", (240, 400, 520, 380))
    stamp = l28.part("Stamp", "desk_stamp", (590, 490, 130, 130))
    pigeon = l28.part("Pigeon", "desk_pigeon", (640, 160, 220, 160))
    l28.trigger("FlapTrigger", "V", (260, 465, 480, 170), show=[closed], hide=[opened],
                similar=["V"])
    l28.trigger("StampTrigger", "square", (600, 500, 110, 110), show=[stamp], active=False,
                similar=["square"])
    l28.changer("ShowStamp", ["FlapTrigger"], show=["StampTrigger"], delay=0.3)
    l28.changer("Send", ["StampTrigger"], show=[pigeon], delay=0.5)
    out.append(l28)

    l29 = Level(29, "porch")
    chair = l29.part("Chair", "porch_chair", (400, 400, 260, 300))
    sitting = l29.part("Sitting", "porch_sitting", (430, 470, 220, 260))
    cat = l29.part("Cat", "porch_cat", (140, 720, 140, 100))
    l29.trigger("ChairTrigger", "ell", (420, 410, 230, 250), show=[chair])
    l29.changer("SitDown", ["ChairTrigger"], show=[sitting, cat], delay=0.6)
    out.append(l29)

    l30 = Level(30, "cake")
    candles = []
    for i, x in enumerate((310, 500, 690)):
        c = l30.part("Candle%d" % (i + 1), "cake_candle", (x - 20, 420, 40, 180))
        candles.append(l30.trigger("Candle%dTrigger" % (i + 1), "upright", (x, 430, 0, 160),
                                   show=[c], similar=["line"]))
    flames = l30.part("Flames", "cake_flames", (240, 340, 440, 90))
    confetti = l30.part("Confetti", "cake_confetti", (0, 150, 1000, 500))
    l30.counter("AllCandles", candles, 3)
    l30.changer("Party", ["AllCandles"], show=[flames, confetti], delay=0.6)
    out.append(l30)
    return out
