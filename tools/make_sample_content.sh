#!/usr/bin/env bash
# Makes the engine's sample content again: Game.ini, pictures, animation, sounds and effect
# (Python), the music (oggenc), the buttons' labels (Pillow), the bitmap fonts and the X file
# (our C++ tools, built first).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j4 --target make_sample_xfile
# The pictures are drawn by Pillow, which Debian installs for its own Python; the scripts share
# modules, so one Python that has it runs them all.
PYTHON=python3
python3 -c "import PIL" 2>/dev/null || PYTHON=/usr/bin/python3
# The text files first: the tables under tools/sample-text, which later scripts read.
"$PYTHON" tools/make_sample_text.py
"$PYTHON" tools/make_sample_content.py sample
"$PYTHON" tools/make_sample_scene.py sample
"$PYTHON" tools/make_sample_battle.py sample
"$PYTHON" tools/make_sample_move.py sample
"$PYTHON" tools/make_sample_battle_scene.py sample
"$PYTHON" tools/make_sample_battle_script.py sample
"$PYTHON" tools/make_sample_battle_panels.py sample
"$PYTHON" tools/make_sample_shadow.py sample
"$PYTHON" tools/make_sample_ui.py sample
"$PYTHON" tools/make_sample_particles.py sample
"$PYTHON" tools/make_sample_shell.py sample
"$PYTHON" tools/make_sample_record.py sample
"$PYTHON" tools/make_sample_title.py sample
"$PYTHON" tools/make_sample_dialogue.py sample
"$PYTHON" tools/make_sample_dialogue_battle.py sample
"$PYTHON" tools/make_sample_scripts.py sample
"$PYTHON" tools/make_sample_city.py sample
"$PYTHON" tools/make_sample_map.py sample
"$PYTHON" tools/make_sample_frame.py sample
"$PYTHON" tools/make_sample_equip.py sample
"$PYTHON" tools/make_sample_persons.py sample
"$PYTHON" tools/make_sample_shops.py sample
"$PYTHON" tools/make_sample_music.py sample
"$PYTHON" tools/make_sample_battle_end.py sample
"$PYTHON" tools/make_sample_first_battle.py sample
"$PYTHON" tools/make_sample_last_battle.py sample
"$PYTHON" tools/make_sample_consulate.py sample
"$PYTHON" tools/make_sample_party.py sample
"$PYTHON" tools/make_sample_shop_visits.py sample
"$PYTHON" tools/make_sample_fusion.py sample
"$PYTHON" tools/make_sample_battle_menus.py sample
"$PYTHON" tools/make_sample_deploy.py sample
# After every picture is made: the words of the buttons.
"$PYTHON" tools/make_sample_labels.py sample
./build/make_sample_xfile sample/XFile
# Last: the fonts hold the characters of every text made above.
./tools/make_sample_fonts.sh
