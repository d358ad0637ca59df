"""Levels 6 to 10: single shapes and a first two-line shape."""
from level_kit import Level, write_svg

SKY = '<rect x="0" y="0" width="1000" height="1000" rx="60" fill="%s"/>'


def art():
    # 6: the sun has not risen over the farm.
    write_svg("farm", 1000, 1000, SKY % "#cfe3f0" + """
  <path d="M0 700 q250 -120 500 -40 q250 -90 500 20 v320 h-1000z" fill="#86c96b"/>
  <path d="M0 820 q300 -80 600 -10 q200 40 400 0 v190 h-1000z" fill="#6db356"/>
  <rect x="120" y="520" width="260" height="200" fill="#c8473d"/>
  <path d="M100 530 L250 420 L400 530 Z" fill="#8f2f2a"/>
  <rect x="215" y="610" width="70" height="110" fill="#f3e2c0"/>
  <path d="M215 610 l70 110 M285 610 l-70 110" stroke="#8f2f2a" stroke-width="8"/>
  <path d="M520 760 h420 M520 720 h420" stroke="#a97b4f" stroke-width="12"/>
  <path d="M540 690 v100 M640 690 v100 M740 690 v100 M840 690 v100 M930 690 v100" stroke="#a97b4f" stroke-width="16"/>
  <ellipse cx="690" cy="655" rx="42" ry="34" fill="#ffffff"/>
  <circle cx="725" cy="615" r="22" fill="#ffffff"/>
  <path d="M712 592 q8 -20 16 -4 q8 -18 14 2" fill="#e8453c"/>
  <path d="M745 612 l18 6 l-18 6z" fill="#f2a83b"/>
  <circle cx="730" cy="610" r="4" fill="#333333"/>
  <path d="M652 640 q-30 -30 -10 -50 q10 20 20 30" fill="#3f7a3a"/>
  <path d="M680 688 v26 M698 688 v26" stroke="#f2a83b" stroke-width="6"/>
""")
    write_svg("farm_night", 1000, 1000, '<rect x="0" y="0" width="1000" height="1000" rx="60" fill="#1d2a55" opacity="0.45"/>')
    write_svg("farm_sun", 240, 240, """
  <circle cx="120" cy="120" r="100" fill="#ffd84d" stroke="#f2a83b" stroke-width="10"/>
  <circle cx="88" cy="105" r="9" fill="#6b4423"/><circle cx="152" cy="105" r="9" fill="#6b4423"/>
  <path d="M85 145 q35 30 70 0" stroke="#6b4423" stroke-width="8" fill="none" stroke-linecap="round"/>
""")
    write_svg("farm_rays", 440, 440, """
  <g stroke="#ffd84d" stroke-width="14" stroke-linecap="round">
    <path d="M220 10 v50 M220 380 v50 M10 220 h50 M380 220 h50"/>
    <path d="M72 72 l34 34 M334 334 l34 34 M72 368 l34 -34 M334 106 l34 -34"/>
  </g>
""")
    write_svg("farm_song", 160, 120, """
  <path d="M20 90 v-60 l50 -12 v60" stroke="#3b3b58" stroke-width="8" fill="none"/>
  <circle cx="14" cy="92" r="12" fill="#3b3b58"/><circle cx="64" cy="80" r="12" fill="#3b3b58"/>
  <path d="M110 70 v-50 l30 -8" stroke="#3b3b58" stroke-width="8" fill="none"/>
  <circle cx="104" cy="72" r="11" fill="#3b3b58"/>
""")

    # 7: the fishing line is missing.
    write_svg("pier", 1000, 1000, SKY % "#bfe6ff" + """
  <circle cx="160" cy="170" r="70" fill="#ffd84d"/>
  <path d="M560 220 q40 -50 90 -10 q40 -40 80 5 q50 0 40 45 h-220 q-30 -30 10 -40z" fill="#ffffff"/>
  <rect x="0" y="620" width="1000" height="380" fill="#3b8fd9"/>
  <path d="M0 650 q60 -20 120 0 t120 0 t120 0 t120 0 t120 0 t120 0 t120 0 t120 0 t120 0" stroke="#7cc0f5" stroke-width="10" fill="none"/>
  <rect x="0" y="560" width="420" height="40" fill="#a8703c"/>
  <path d="M60 600 v300 M200 600 v300 M340 600 v300" stroke="#6b4423" stroke-width="26"/>
  <circle cx="260" cy="420" r="44" fill="#f2c9a0"/>
  <path d="M214 410 q46 -70 92 0" fill="#6b4423"/>
  <circle cx="276" cy="418" r="6" fill="#333333"/>
  <path d="M262 442 q14 10 28 0" stroke="#8a4a2b" stroke-width="5" fill="none"/>
  <rect x="225" y="462" width="70" height="98" rx="16" fill="#e8453c"/>
  <path d="M295 490 L360 470" stroke="#f2c9a0" stroke-width="18" stroke-linecap="round"/>
  <path d="M300 560 l40 40 M250 560 l-10 40" stroke="#2f4f7f" stroke-width="20" stroke-linecap="round"/>
  <path d="M350 480 L640 300" stroke="#6b4423" stroke-width="12" stroke-linecap="round"/>
  <circle cx="110" cy="540" r="26" fill="#7a7a7a"/>
  <rect x="84" y="520" width="52" height="40" rx="6" fill="#9aa3ad"/>
""")
    write_svg("pier_line", 40, 400, '<path d="M20 0 V380" stroke="#444444" stroke-width="5"/>'
              '<circle cx="20" cy="384" r="12" fill="#e8453c"/>')
    write_svg("pier_fish", 220, 130, """
  <path d="M20 65 q80 -70 160 0 q-80 70 -160 0z" fill="#f2a83b" stroke="#c46f1a" stroke-width="6"/>
  <path d="M175 65 l40 -35 v70z" fill="#f2a83b" stroke="#c46f1a" stroke-width="6"/>
  <circle cx="60" cy="55" r="9" fill="#333333"/>
  <path d="M90 40 q10 25 0 50 M120 40 q10 25 0 50" stroke="#c46f1a" stroke-width="5" fill="none"/>
""")
    write_svg("pier_splash", 240, 90, """
  <g fill="#ffffff"><circle cx="40" cy="60" r="16"/><circle cx="90" cy="40" r="20"/>
  <circle cx="150" cy="44" r="18"/><circle cx="200" cy="62" r="14"/></g>
""")

    # 8: the snail has lost its shell.
    write_svg("garden", 1000, 1000, SKY % "#e4f6d8" + """
  <rect x="0" y="640" width="1000" height="360" fill="#8fd16a"/>
  <path d="M0 640 q40 -40 60 0 q30 -50 60 0 q40 -40 70 0 q30 -50 60 0 q40 -40 70 0 q30 -50 60 0 q40 -40 70 0 q30 -50 60 0 q40 -40 70 0 q30 -50 60 0 q40 -40 70 0 q30 -50 60 0 q40 -40 70 0 q30 -50 60 0 q20 -30 30 0" fill="#6db356"/>
  <g transform="translate(150 320)"><circle r="40" fill="#ff8fb1"/><circle cx="-36" cy="-30" r="30" fill="#ff8fb1"/><circle cx="36" cy="-30" r="30" fill="#ff8fb1"/><circle r="22" fill="#ffd84d"/></g>
  <path d="M150 360 v280" stroke="#3f9a3a" stroke-width="12"/>
  <g transform="translate(860 380)"><circle r="36" fill="#9fd8ff"/><circle cx="-30" cy="-28" r="26" fill="#9fd8ff"/><circle cx="30" cy="-28" r="26" fill="#9fd8ff"/><circle r="18" fill="#ffffff"/></g>
  <path d="M860 416 v224" stroke="#3f9a3a" stroke-width="12"/>
  <path d="M300 700 q200 -30 420 0 q30 10 20 30 h-450 q-20 -15 10 -30z" fill="#c9b38a"/>
  <path d="M720 700 q40 -50 30 -120" stroke="#c9b38a" stroke-width="40" fill="none" stroke-linecap="round"/>
  <path d="M740 590 l-20 -70 M760 590 l30 -60" stroke="#8a7355" stroke-width="7"/>
  <circle cx="720" cy="518" r="11" fill="#333333"/><circle cx="792" cy="528" r="11" fill="#333333"/>
  <path d="M735 640 q12 10 26 0" stroke="#8a7355" stroke-width="5" fill="none"/>
  <circle cx="765" cy="612" r="6" fill="#333333"/>
""")
    write_svg("garden_shell", 380, 380, """
  <circle cx="190" cy="190" r="175" fill="#e0884f" stroke="#a34f22" stroke-width="12"/>
  <path d="M190 190 m0 -20 a20 20 0 1 1 -20 20 a50 50 0 1 1 50 50 a90 90 0 1 1 -90 -90 a130 130 0 1 1 130 130" stroke="#a34f22" stroke-width="12" fill="none"/>
""")
    write_svg("garden_heart", 90, 80, '<path d="M45 75 L8 38 A20 20 0 0 1 45 14 A20 20 0 0 1 82 38 Z" fill="#ff5f7e"/>')

    # 9: the girl is caught in the rain.
    write_svg("rain", 1000, 1000, SKY % "#c9d3df" + """
  <path d="M80 200 q60 -90 160 -40 q60 -80 160 -10 q90 -20 90 60 q0 50 -60 50 h-320 q-70 -10 -30 -60z" fill="#8e9aab"/>
  <path d="M560 150 q60 -90 160 -40 q60 -80 160 -10 q90 -20 90 60 q0 50 -60 50 h-320 q-70 -10 -30 -60z" fill="#8e9aab"/>
  <rect x="0" y="800" width="1000" height="200" fill="#7ea86a"/>
  <ellipse cx="250" cy="860" rx="120" ry="24" fill="#9fb7d1"/>
  <ellipse cx="800" cy="880" rx="90" ry="20" fill="#9fb7d1"/>
  <rect x="460" y="660" width="80" height="120" rx="20" fill="#ffb84d"/>
  <path d="M470 780 v40 M530 780 v40" stroke="#3b3b58" stroke-width="18" stroke-linecap="round"/>
  <circle cx="500" cy="610" r="50" fill="#f2c9a0"/>
  <path d="M450 600 q50 -80 100 0 q10 30 -10 50 q-10 -50 -40 -60 q-40 10 -50 60 q-15 -20 0 -50z" fill="#8a4a2b"/>
  <circle cx="482" cy="612" r="6" fill="#333333"/><circle cx="518" cy="612" r="6" fill="#333333"/>
  <path d="M540 690 L600 640" stroke="#f2c9a0" stroke-width="16" stroke-linecap="round"/>
""")
    write_svg("rain_drops", 1000, 560, """
  <g stroke="#5b8fd9" stroke-width="8" stroke-linecap="round">
    <path d="M120 300 l-10 30 M220 380 l-10 30 M330 280 l-10 30 M420 420 l-10 30 M600 420 l-10 30 M680 300 l-10 30 M780 380 l-10 30 M880 290 l-10 30 M160 460 l-10 30 M840 470 l-10 30 M470 330 l-10 30 M550 320 l-10 30 M300 500 l-10 30 M700 520 l-10 30"/>
  </g>
""")
    write_svg("rain_sad", 80, 30, '<path d="M10 25 q30 -25 60 0" stroke="#8a4a2b" stroke-width="6" fill="none" stroke-linecap="round"/>')
    write_svg("rain_happy", 80, 30, '<path d="M10 5 q30 25 60 0" stroke="#8a4a2b" stroke-width="6" fill="none" stroke-linecap="round"/>')
    write_svg("rain_umbrella", 360, 300, """
  <path d="M10 180 A170 170 0 0 1 350 180 q-28 -26 -56 0 q-28 -26 -57 0 q-28 -26 -57 0 q-28 -26 -57 0 q-28 -26 -56 0 q-28 -26 -57 0z" fill="#e8453c" stroke="#a3231c" stroke-width="8" stroke-linejoin="round"/>
  <path d="M180 12 v10 M180 180 v100 q0 18 -20 18 q-18 0 -18 -16" stroke="#6b4423" stroke-width="10" fill="none" stroke-linecap="round"/>
""")

    # 10: the present has no ribbon.
    write_svg("party", 1000, 1000, SKY % "#ffe9f0" + """
  <g stroke="#f2a83b" stroke-width="6"><path d="M0 120 q125 80 250 0 q125 80 250 0 q125 80 250 0 q125 80 250 0" fill="none"/></g>
  <path d="M60 130 l30 60 l30 -50z M190 160 l30 60 l30 -60z M310 130 l30 60 l30 -50z M440 160 l30 60 l30 -60z M560 130 l30 60 l30 -50z M690 160 l30 60 l30 -60z M810 130 l30 60 l30 -50z" fill="#8fd1ff"/>
  <rect x="0" y="820" width="1000" height="180" fill="#d8b48a"/>
  <rect x="300" y="420" width="400" height="400" rx="16" fill="#6ec3f0" stroke="#2f7fb3" stroke-width="12"/>
  <g fill="#ffffff" opacity="0.6"><circle cx="360" cy="500" r="16"/><circle cx="640" cy="560" r="16"/><circle cx="420" cy="720" r="16"/><circle cx="600" cy="760" r="16"/><circle cx="520" cy="620" r="12"/></g>
  <ellipse cx="850" cy="600" rx="60" ry="75" fill="#ff6f91"/>
  <path d="M850 676 q-20 60 10 140" stroke="#888888" stroke-width="4" fill="none"/>
  <ellipse cx="140" cy="560" rx="55" ry="70" fill="#ffd84d"/>
  <path d="M140 630 q20 80 -10 190" stroke="#888888" stroke-width="4" fill="none"/>
""")
    write_svg("party_ribbon", 400, 400, """
  <rect x="175" y="0" width="50" height="400" fill="#e8453c"/>
  <rect x="0" y="175" width="400" height="50" fill="#e8453c"/>
""")
    write_svg("party_bow", 220, 130, """
  <path d="M110 100 q-100 -110 -100 -40 q0 70 100 40z M110 100 q100 -110 100 -40 q0 70 -100 40z" fill="#e8453c" stroke="#a3231c" stroke-width="6"/>
  <circle cx="110" cy="100" r="22" fill="#c92f28"/>
""")
    write_svg("party_confetti", 1000, 600, """
  <g><rect x="100" y="80" width="20" height="10" fill="#e8453c" transform="rotate(30 110 85)"/>
  <rect x="260" y="40" width="20" height="10" fill="#3f9a3a" transform="rotate(-20 270 45)"/>
  <rect x="420" y="120" width="20" height="10" fill="#f2a83b"/>
  <rect x="640" y="60" width="20" height="10" fill="#6ec3f0" transform="rotate(50 650 65)"/>
  <rect x="820" y="140" width="20" height="10" fill="#b06be0"/>
  <circle cx="180" cy="220" r="9" fill="#f2a83b"/><circle cx="560" cy="240" r="9" fill="#e8453c"/>
  <circle cx="760" cy="280" r="9" fill="#3f9a3a"/><circle cx="340" cy="300" r="9" fill="#b06be0"/>
  <rect x="900" y="320" width="20" height="10" fill="#e8453c" transform="rotate(70 910 325)"/>
  <rect x="60" y="360" width="20" height="10" fill="#6ec3f0"/></g>
""")


def levels():
    art()
    out = []

    l6 = Level(6, "farm")
    night = l6.part("Night", "farm_night", (0, 0, 1000, 1000), active=True)
    sun = l6.part("Sun", "farm_sun", (580, 140, 240, 240))
    rays = l6.part("Rays", "farm_rays", (480, 40, 440, 440))
    song = l6.part("Song", "farm_song", (760, 500, 160, 120))
    l6.trigger("SunTrigger", "circle", (590, 150, 220, 220), show=[sun], hide=[night],
               similar=["circle"])
    l6.changer("Morning", ["SunTrigger"], show=[rays, song], delay=0.4)
    out.append(l6)

    l7 = Level(7, "pier")
    line = l7.part("FishingLine", "pier_line", (620, 300, 40, 400))
    fish = l7.part("Fish", "pier_fish", (560, 620, 220, 130))
    splash = l7.part("Splash", "pier_splash", (520, 580, 240, 90))
    l7.trigger("LineTrigger", "upright", (600, 300, 80, 400), show=[line], similar=["line"])
    l7.changer("Bite", ["LineTrigger"], show=[fish, splash], delay=0.6)
    out.append(l7)

    l8 = Level(8, "garden")
    shell = l8.part("Shell", "garden_shell", (380, 420, 300, 300))
    heart = l8.part("Heart", "garden_heart", (800, 430, 90, 80))
    l8.trigger("ShellTrigger", "spiral", (405, 445, 250, 250), show=[shell], similar=["spiral"])
    l8.changer("Happy", ["ShellTrigger"], show=[heart], delay=0.5)
    out.append(l8)

    l9 = Level(9, "rain")
    drops = l9.part("Drops", "rain_drops", (0, 240, 1000, 560), active=True)
    sad = l9.part("Sad", "rain_sad", (460, 628, 80, 30), active=True)
    happy = l9.part("Happy", "rain_happy", (460, 628, 80, 30))
    umbrella = l9.part("Umbrella", "rain_umbrella", (420, 380, 360, 300))
    l9.trigger("UmbrellaTrigger", "rainbow", (430, 390, 340, 170), show=[umbrella],
               hide=[sad])
    l9.changer("Dry", ["UmbrellaTrigger"], show=[happy], hide=[drops], delay=0.5)
    out.append(l9)

    l10 = Level(10, "party")
    ribbon = l10.part("Ribbon", "party_ribbon", (300, 420, 400, 400))
    bow = l10.part("Bow", "party_bow", (390, 330, 220, 130))
    confetti = l10.part("Confetti", "party_confetti", (0, 200, 1000, 600))
    l10.trigger("RibbonTrigger", "plus", (300, 420, 400, 400), show=[ribbon])
    l10.changer("Wrapped", ["RibbonTrigger"], show=[bow, confetti], delay=0.5)
    out.append(l10)
    return out
