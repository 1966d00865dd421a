#!/usr/bin/env python3
"""The include check finds each kind of forbidden include and circle, and passes a clean tree."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes.py")


class CheckIncludesTest(unittest.TestCase):
    def run_check(self, files):
        with tempfile.TemporaryDirectory() as src:
            for path, text in files.items():
                full = os.path.join(src, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(text)
            result = subprocess.run([sys.executable, SCRIPT, src], capture_output=True, text=True)
            return result.returncode, result.stdout

    # A small tree that keeps every rule: each planted include below is added to it.
    CLEAN = {
        "Classes/Object/Interface.h": "#pragma once\n",
        "Classes/Instance/InstanceData.h": '#include "Classes/Object/Interface.h"\n',
        "Playlist/Model/Playlist.h": '#include "Classes/Instance/InstanceData.h"\n#include "Platform/Sound/Library/Sound.h"\n',
        "Playout/Engine/Engine.h": '#include "Playlist/Model/Playlist.h"\n',
        "GUI/MainWindow/MainWindow.h": '#include "Playout/Engine/Engine.h"\n',
        "DB/Access/Database.h": '#include "Playlist/Model/Playlist.h"\n',
        "DB/GUI/DatabaseWindow.h": '#include "DB/Access/Database.h"\n#include "GUI/Controls/Tools.h"\n',
        "GUI/Controls/Tools.h": "#pragma once\n",
        "Platform/Sound/Library/Sound.h": '#include "Platform/Sound/Library/Types.h"\n#include <QString>\n',
        "Platform/Sound/Library/Types.h": "#pragma once\n",
        "Playout/Cartwall/Cart.h": '#include "Playlist/Items/Item.h"\n',
        "Playlist/Items/Item.h": '#include "Playlist/Model/Playlist.h"\n',
        "GUI/MainWindow/MainForm.h": '#include "Playout/Cartwall/Cart.h"\n#include "GUI/Controls/Button.h"\n',
        "GUI/Controls/Button.h": "#pragma once\n",
        "modules/Core/CoreModule.h": '#include "Playlist/Model/Playlist.h"\n#include "modules/Core/Detail.h"\n',
        "modules/Core/Detail.h": "#pragma once\n",
        "app/ModuleOrder.cpp": '#include "modules/Core/CoreModule.h"\n',
        "modules/BassAudio/Devices/Device.h": "#pragma once\n",
        "modules/BassASIO/Group.h": '#include "modules/BassAudio/Devices/Device.h"\n',
        "modules/BassAudio/Mixing/Mixer.h": '#include "modules/BassAudio/Devices/Device.h"\n',
        "Platform/Sound/Render/Mixer.h": '#include "Platform/Sound/Library/Types.h"\n',
        # An include that names no file of the tree (a third-party header) is not judged.
        "Classes/Object/Third.h": '#include "Playlist/NotThere.h"\n',
    }

    def test_a_tree_that_keeps_the_rules_passes(self):
        code, out = self.run_check(self.CLEAN)
        self.assertEqual(code, 0, out)
        self.assertEqual(out, "")

    def test_each_forbidden_include_is_named_with_its_file_and_line(self):
        cases = [
            ("Classes/Object/Bad.h", "Playlist/Model/Playlist.h", "from Classes into Playlist"),
            ("Classes/Object/Bad.h", "GUI/Controls/Tools.h", "from Classes into GUI"),
            ("Classes/Object/Bad.h", "modules/Core/CoreModule.h", "module's headers"),
            ("Playlist/Model/Bad.h", "Playout/Engine/Engine.h", "from Playlist into Playout"),
            ("Playlist/Model/Bad.h", "DB/GUI/DatabaseWindow.h", "from Playlist into DB/GUI"),
            ("Playout/Players/Bad.h", "GUI/Controls/Tools.h", "from Playout into GUI"),
            ("DB/Schema/Bad.h", "GUI/Controls/Tools.h", "from DB into GUI"),
            ("DB/Schema/Bad.h", "DB/GUI/DatabaseWindow.h", "from DB into DB/GUI"),
            ("Platform/Sound/Render/Bad.h", "Classes/Object/Interface.h", "platform layer"),
            ("GUI/Forms/Bad.h", "modules/Core/Detail.h", "module's headers"),
            ("app/main.cpp", "modules/Core/CoreModule.h", "module's headers"),
            ("modules/Core/Bad.h", "modules/BassAudio/Devices/Device.h", "module's headers"),
            ("modules/BassAudio/DSP/Bad.h", "modules/BassASIO/Group.h", "module's headers"),
            # The folders inside a library belong to it: the rules hold between them.
            ("Playlist/Items/Bad.h", "Playout/Cartwall/Cart.h", "from Playlist into Playout"),
            ("Playout/Engine/Bad.h", "GUI/MainWindow/MainForm.h", "from Playout into GUI"),
            ("DB/Access/Bad.h", "DB/GUI/DatabaseWindow.h", "from DB into DB/GUI"),
            ("Classes/Object/Bad.h", "GUI/Controls/Button.h", "from Classes into GUI"),
            # So do they between the concept folders of a module or a platform layer.
            ("modules/Cartwall/Bad.h", "modules/BassAudio/Mixing/Mixer.h", "module's headers"),
            ("GUI/Settings/Actions/Bad.h", "modules/BassAudio/Mixing/Mixer.h", "module's headers"),
            ("Platform/Sound/Decode/Bad.h", "Classes/Object/Interface.h", "platform layer"),
            ("Classes/Interfaces/Audio/Bad.h", "Playout/Engine/Engine.h", "from Classes into Playout"),
        ]
        for path, target, why in cases:
            with self.subTest(path=path, target=target):
                tree = dict(self.CLEAN)
                tree[path] = f'#pragma once\n\n#include "{target}"\n'
                code, out = self.run_check(tree)
                self.assertEqual(code, 1, out)
                self.assertIn(f'{path}:3: include "{target}"', out)
                self.assertIn(why, out)

    def test_folders_of_one_library_may_include_each_other(self):
        tree = dict(self.CLEAN)
        tree["GUI/Controls/Button.h"] = '#include "GUI/MainWindow/MainForm.h"\n'
        tree["modules/BassAudio/Devices/Device.h"] = '#include "modules/BassAudio/Mixing/Mixer.h"\n'
        tree["Platform/Sound/Library/Types.h"] = '#include "Platform/Sound/Render/Mixer.h"\n'
        code, out = self.run_check(tree)
        self.assertEqual(code, 0, out)

    def test_a_source_directly_in_a_folder_of_concept_folders_is_named(self):
        # A file that a branch added before its folder was divided, or that was put there by
        # mistake: it belongs in one of the concept folders beside it.
        for path in ["modules/BassAudio/NewPlugin.h", "GUI/Settings/NewConfigPageForm.cpp",
                     "Platform/Sound/Flat.h", "Classes/Interfaces/NewInterface.h", "Playlist/Loose.cpp"]:
            with self.subTest(path=path):
                tree = dict(self.CLEAN)
                tree[path] = "#pragma once\n"
                code, out = self.run_check(tree)
                self.assertEqual(code, 1, out)
                self.assertIn(f"{path}:1: lies directly in {path.rsplit('/', 1)[0]}", out)
        # A folder without concept folders holds its files directly (CLEAN: modules/Core,
        # DB/GUI), and so may a data folder inside one (GUI/images).
        tree = dict(self.CLEAN)
        tree["GUI/images/set/notes.h"] = "#pragma once\n"
        code, out = self.run_check(tree)
        self.assertEqual(code, 0, out)

    def test_a_circle_between_two_folders_is_named(self):
        tree = dict(self.CLEAN)
        tree["GUI/Controls/Back.h"] = '#include "DB/GUI/DatabaseWindow.h"\n'
        tree["DB/GUI/Forth.h"] = '#include "GUI/MainWindow/MainWindow.h"\n'
        code, out = self.run_check(tree)
        self.assertEqual(code, 1, out)
        self.assertIn("circle of includes between DB/GUI and GUI", out)
        self.assertIn('DB/GUI/Forth.h:1: include "GUI/MainWindow/MainWindow.h"', out)

    def test_the_program_tree_keeps_the_rules(self):
        src = os.path.join(os.path.dirname(SCRIPT), "..", "src")
        result = subprocess.run([sys.executable, SCRIPT, src], capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
