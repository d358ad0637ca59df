"""Levels 21 to 25: counters of four and three, a chain through a line and a circle."""
from level_kit import Level, write_svg

SKY = '<rect x="0" y="0" width="1000" height="1000" rx="60" fill="%s"/>'
SHEEP = """
  <g transform="translate(%d %d)"><g fill="#ffffff"><circle cx="-40" cy="0" r="40"/><circle cx="0" cy="-20" r="44"/><circle cx="40" cy="0" r="40"/><circle cx="0" cy="24" r="40"/></g>
  <ellipse cx="70" cy="-10" rx="26" ry="32" fill="#3b3b58"/><circle cx="78" cy="-16" r="5" fill="#ffffff"/>
  <path d="M-30 50 v40 M30 50 v40" stroke="#3b3b58" stroke-width="14" stroke-linecap="round"/></g>
"""


def art():
    # 21: the sheep pen has no fence.
    write_svg("pen", 1000, 1000, SKY % "#dff3ff" + """
  <circle cx="150" cy="150" r="70" fill="#ffd84d"/>
  <rect x="0" y="620" width="1000" height="380" fill="#8fd16a"/>
  <path d="M0 620 q250 -60 500 0 t500 0" fill="#7cc45c"/>
  <path d="M200 760 H800" stroke="#a97b4f" stroke-width="18"/>
  <path d="M200 660 H800" stroke="#a97b4f" stroke-width="18"/>
  <rect x="180" y="600" width="40" height="220" fill="#8a5a2b"/><rect x="780" y="600" width="40" height="220" fill="#8a5a2b"/>
  <g transform="translate(880 780)"><rect x="-20" y="-70" width="40" height="90" fill="#3f9a3a"/><circle cy="-90" r="40" fill="#4caf50"/></g>
""" + SHEEP % (500, 470))
    write_svg("pen_picket", 40, 200, '<path d="M4 200 V30 L20 4 L36 30 V200 Z" fill="#d9a066" stroke="#8a5a2b" stroke-width="6"/>')
    write_svg("pen_zzz", 120, 90, '<path d="M10 20 h30 l-30 30 h30 M60 50 h24 l-24 24 h24 M96 10 h18 l-18 18 h18" stroke="#3b3b58" stroke-width="6" fill="none"/>')

    # 22: laundry day: the line, then the sun.
    write_svg("yard", 1000, 1000, SKY % "#bfe6ff" + """
  <rect x="0" y="760" width="1000" height="240" fill="#8fd16a"/>
  <path d="M150 780 V300 M850 780 V300" stroke="#8a5a2b" stroke-width="22" stroke-linecap="round"/>
  <path d="M110 300 h80 M810 300 h80" stroke="#8a5a2b" stroke-width="16" stroke-linecap="round"/>
  <rect x="400" y="640" width="180" height="120" rx="14" fill="#c8e6ff" stroke="#5b8fd9" stroke-width="8"/>
  <path d="M430 640 q60 -60 120 0" stroke="#5b8fd9" stroke-width="8" fill="none"/>
""")
    write_svg("yard_line", 700, 20, '<path d="M0 10 H700" stroke="#555555" stroke-width="6"/>')
    write_svg("yard_shirts", 560, 220, """
  <path d="M40 10 h120 l40 40 l-30 30 l-20 -15 v150 h-100 v-150 l-20 15 l-30 -30z" fill="#e8453c"/>
  <path d="M330 10 h140 v200 h-60 v-110 h-20 v110 h-60z" fill="#4a6fd1"/>
  <g fill="#ffd84d"><rect x="90" y="0" width="20" height="24"/><rect x="390" y="0" width="20" height="24"/></g>
""")
    write_svg("yard_drips", 560, 80, '<g fill="#5b8fd9"><circle cx="80" cy="20" r="8"/><circle cx="130" cy="60" r="8"/><circle cx="380" cy="30" r="8"/><circle cx="440" cy="64" r="8"/></g>')
    write_svg("yard_sun", 240, 240, '<circle cx="120" cy="120" r="96" fill="#ffd84d" stroke="#f2a83b" stroke-width="10"/><path d="M120 4 v20 M120 216 v20 M4 120 h20 M216 120 h20" stroke="#f2a83b" stroke-width="10" stroke-linecap="round"/>')
    write_svg("yard_grey", 1000, 1000, '<path d="M0 60 a60 60 0 0 1 60 -60 h880 a60 60 0 0 1 60 60 v700 h-1000z" fill="#6f7a8a" opacity="0.5"/>')

    # 23: the traffic light is dark; the car waits.
    write_svg("street", 1000, 1000, SKY % "#e8eef5" + """
  <rect x="0" y="700" width="1000" height="300" fill="#5c5c66"/>
  <path d="M0 850 h120 M200 850 h120 M400 850 h120 M600 850 h120 M800 850 h120" stroke="#ffffff" stroke-width="14"/>
  <rect x="0" y="660" width="1000" height="40" fill="#b0b0b8"/>
  <rect x="640" y="120" width="170" height="420" rx="30" fill="#3b3b58"/>
  <path d="M725 540 V700" stroke="#3b3b58" stroke-width="26"/>
  <g fill="#55556a"><circle cx="725" cy="210" r="52"/><circle cx="725" cy="330" r="52"/><circle cx="725" cy="450" r="52"/></g>
  <g fill="#c9d6e6"><rect x="60" y="220" width="140" height="440"/><rect x="240" y="320" width="160" height="340"/></g>
  <g fill="#ffffff" opacity="0.7"><rect x="90" y="260" width="30" height="40"/><rect x="140" y="260" width="30" height="40"/><rect x="90" y="340" width="30" height="40"/><rect x="140" y="340" width="30" height="40"/><rect x="270" y="360" width="30" height="40"/><rect x="330" y="360" width="30" height="40"/></g>
""")
    write_svg("street_red", 110, 110, '<circle cx="55" cy="55" r="50" fill="#e8453c"/>')
    write_svg("street_yellow", 110, 110, '<circle cx="55" cy="55" r="50" fill="#ffd84d"/>')
    write_svg("street_green", 110, 110, '<circle cx="55" cy="55" r="50" fill="#4caf50"/>')
    write_svg("street_car", 320, 170, """
  <path d="M20 120 v-40 q0 -20 20 -20 h40 l40 -50 h120 l40 50 h20 q20 0 20 20 v40z" fill="#4a6fd1"/>
  <path d="M130 20 h60 v40 h-95z M200 20 h35 l35 40 h-70z" fill="#bfe6ff"/>
  <circle cx="80" cy="125" r="32" fill="#333"/><circle cx="250" cy="125" r="32" fill="#333"/>
  <circle cx="80" cy="125" r="12" fill="#aaa"/><circle cx="250" cy="125" r="12" fill="#aaa"/>
""")
    write_svg("street_lines", 140, 90, '<path d="M10 20 h120 M40 45 h90 M10 70 h120" stroke="#9aa3ad" stroke-width="8" stroke-linecap="round"/>')

    # 24: the to-do list is not ticked off.
    write_svg("board", 1000, 1000, SKY % "#fdf6e3" + """
  <rect x="220" y="120" width="560" height="760" rx="20" fill="#c48a4a"/>
  <rect x="250" y="150" width="500" height="700" rx="10" fill="#ffffff"/>
  <rect x="440" y="100" width="120" height="60" rx="12" fill="#9aa3ad"/>
  <g fill="none" stroke="#3b3b58" stroke-width="8"><rect x="290" y="250" width="90" height="90" rx="10"/><rect x="290" y="450" width="90" height="90" rx="10"/><rect x="290" y="650" width="90" height="90" rx="10"/></g>
  <g stroke="#9aa3ad" stroke-width="14" stroke-linecap="round"><path d="M420 295 h260"/><path d="M420 495 h220"/><path d="M420 695 h250"/></g>
  <g transform="translate(860 820)"><circle r="36" fill="#f2c9a0"/><path d="M-36 -6 q36 -56 72 0" fill="#e8453c"/><rect x="-34" y="36" width="68" height="90" rx="12" fill="#3f9a3a"/></g>
""")
    write_svg("board_tick", 120, 100, '<path d="M10 50 L45 90 L110 10" stroke="#3f9a3a" stroke-width="16" fill="none" stroke-linecap="round" stroke-linejoin="round"/>')
    write_svg("board_star", 160, 160, '<path d="M80 8 l22 46 l50 6 l-37 34 l10 50 l-45 -25 l-45 25 l10 -50 l-37 -34 l50 -6z" fill="#ffd84d" stroke="#f2a83b" stroke-width="6"/>')

    # 25: a storm cloud over a dry garden.
    write_svg("storm", 1000, 1000, SKY % "#d3dae3" + """
  <path d="M220 260 q60 -120 200 -60 q80 -100 210 -10 q120 -20 120 90 q0 70 -80 70 h-400 q-110 -10 -50 -90z" fill="#6f7a8a"/>
  <rect x="0" y="760" width="1000" height="240" fill="#b59b7c"/>
  <path d="M0 760 h1000" stroke="#8a7355" stroke-width="10"/>
  <path d="M150 760 v-80 M300 760 v-60 M700 760 v-70 M850 760 v-80" stroke="#8a9a5a" stroke-width="10" stroke-linecap="round"/>
  <path d="M150 690 q-30 10 -40 -20 M300 710 q30 0 40 -30 M700 700 q-30 10 -40 -20 M850 690 q30 0 40 -30" stroke="#8a9a5a" stroke-width="8" fill="none"/>
""")
    write_svg("storm_bolt", 200, 300, '<path d="M120 0 L30 160 H100 L60 300 L180 110 H110 L160 0 Z" fill="#ffd84d" stroke="#f2a83b" stroke-width="6" stroke-linejoin="round"/>')
    write_svg("storm_rain", 700, 400, """
  <g stroke="#5b8fd9" stroke-width="8" stroke-linecap="round"><path d="M40 20 l-10 40 M140 80 l-10 40 M240 10 l-10 40 M340 90 l-10 40 M440 20 l-10 40 M540 80 l-10 40 M640 20 l-10 40 M90 200 l-10 40 M190 260 l-10 40 M290 190 l-10 40 M390 270 l-10 40 M490 200 l-10 40 M590 260 l-10 40"/></g>
""")
    write_svg("storm_flowers", 1000, 200, """
  <g transform="translate(150 60)"><circle r="30" fill="#ff8fb1"/><circle r="12" fill="#ffd84d"/></g>
  <g transform="translate(300 90)"><circle r="26" fill="#b06be0"/><circle r="10" fill="#ffd84d"/></g>
  <g transform="translate(700 70)"><circle r="30" fill="#ff6f61"/><circle r="12" fill="#ffd84d"/></g>
  <g transform="translate(850 60)"><circle r="28" fill="#6ec3f0"/><circle r="11" fill="#ffd84d"/></g>
""")
    write_svg("storm_green", 1000, 240, '<rect x="0" y="0" width="1000" height="240" fill="#8fd16a"/>')


def levels():
    art()
    out = []

    l21 = Level(21, "pen")
    pickets = []
    for i, x in enumerate((245, 415, 585, 755)):
        p = l21.part("Picket%d" % (i + 1), "pen_picket", (x - 20, 610, 40, 200))
        pickets.append(l21.trigger("Picket%dTrigger" % (i + 1), "upright", (x, 620, 0, 180),
                                   show=[p], similar=["line"]))
    zzz = l21.part("Sleep", "pen_zzz", (580, 340, 120, 90))
    l21.counter("WholeFence", pickets, 4)
    l21.changer("Safe", ["WholeFence"], show=[zzz], delay=0.5)
    out.append(l21)

    l22 = Level(22, "yard")
    grey = l22.part("Grey", "yard_grey", (0, 0, 1000, 1000), active=True)
    line = l22.part("Line", "yard_line", (150, 290, 700, 20))
    shirts = l22.part("Shirts", "yard_shirts", (220, 300, 560, 220))
    drips = l22.part("Drips", "yard_drips", (220, 520, 560, 80))
    sun = l22.part("Sun", "yard_sun", (420, 20, 240, 240))
    l22.trigger("LineTrigger", "line", (160, 300, 680, 0), show=[line], similar=["line"])
    l22.trigger("SunTrigger", "circle", (440, 40, 200, 200), show=[sun], hide=[grey, drips],
                active=False, similar=["circle"])
    l22.changer("HangUp", ["LineTrigger"], show=[shirts, drips, "SunTrigger"], delay=0.5)
    out.append(l22)

    l23 = Level(23, "street")
    lamps = []
    for i, (y, colour) in enumerate(((210, "red"), (330, "yellow"), (450, "green"))):
        lamp = l23.part("Lamp%d" % (i + 1), "street_" + colour, (670, y - 55, 110, 110))
        lamps.append(l23.trigger("Lamp%dTrigger" % (i + 1), "circle", (680, y - 45, 90, 90),
                                 show=[lamp], similar=["circle"]))
    waiting = l23.part("CarWaits", "street_car", (100, 610, 320, 170), active=True)
    going = l23.part("CarGoes", "street_car", (560, 610, 320, 170))
    speed = l23.part("Speed", "street_lines", (400, 650, 140, 90))
    l23.counter("AllLamps", lamps, 3)
    l23.changer("Go", ["AllLamps"], show=[going, speed], hide=[waiting], delay=0.6)
    out.append(l23)

    l24 = Level(24, "board")
    ticks = []
    for i, y in enumerate((250, 450, 650)):
        tick = l24.part("Tick%d" % (i + 1), "board_tick", (275, y - 10, 120, 100))
        ticks.append(l24.trigger("Tick%dTrigger" % (i + 1), "check", (285, y, 100, 80),
                                 show=[tick], similar=["V"]))
    star = l24.part("Star", "board_star", (620, 160, 160, 160))
    l24.counter("AllDone", ticks, 3)
    l24.changer("WellDone", ["AllDone"], show=[star], delay=0.5)
    out.append(l24)

    l25 = Level(25, "storm")
    bolt = l25.part("Bolt", "storm_bolt", (400, 320, 200, 300))
    rain = l25.part("Rain", "storm_rain", (150, 340, 700, 400))
    green = l25.part("Green", "storm_green", (0, 760, 1000, 240))
    flowers = l25.part("Flowers", "storm_flowers", (0, 600, 1000, 200))
    l25.trigger("BoltTrigger", "zigzag", (410, 330, 180, 280), show=[bolt], similar=["zigzag"])
    l25.changer("Rain", ["BoltTrigger"], show=[rain], hide=[bolt], delay=0.6)
    l25.changer("Bloom", ["Rain"], show=[green, flowers], hide=[rain], delay=1.2)
    out.append(l25)
    return out
