#!/usr/bin/env python3
"""The binding check fails on an interface method added, removed, moved or changed without
writing the binding again, names it, and passes once the binding is written; it fails as well
when the list of what scripts cannot reach is not the generator's, naming each difference."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SCRIPT = os.path.join(ROOT, "scripts", "generate-script-api.py")
HEADER = os.path.join("src", "Classes", "Object", "Mutex.h")
BINDING = os.path.join("src", "modules", "Core", "ScriptApiBinding.cpp")
UNREACHED = os.path.join("src", "modules", "Core", "ScriptApiUnreached.txt")
DB_PLUGIN = os.path.join("src", "modules", "DBLite", "DBLiteScriptPlugin.cpp")
TYPES = os.path.join("src", "modules", "Core", "ScriptTypesImport.cpp")
# Besides the headers, the generator reads what the types and classes imports, the language and
# the database's plug-in declare.
SOURCES = {"ScriptApiBinding.cpp", "ScriptTypesImport.cpp", "ScriptCompiler.cpp", "ScriptApiUnreached.txt",
           "DBLiteScriptPlugin.cpp", "ClassesImport.cpp"}


class ScriptApiBindingCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # A copy of what the generator reads, so that its headers can be changed.
        cls.root = tempfile.mkdtemp()
        cls.addClassCleanup(shutil.rmtree, cls.root)

        def ignore(folder, names):
            # Modules' script plug-ins, and the core's own imports, add methods to its interfaces.
            return [n for n in names if os.path.isfile(os.path.join(folder, n)) and
                    not n.endswith(".h") and n not in SOURCES and "Script" not in n]

        shutil.copytree(os.path.join(ROOT, "src"), os.path.join(cls.root, "src"), ignore=ignore)

    def restore_sources(self):
        """Puts back the files that a case changes."""
        for path in (HEADER, BINDING, UNREACHED, TYPES, DB_PLUGIN):
            shutil.copyfile(os.path.join(ROOT, path), os.path.join(self.root, path))

    def generator(self, *arguments):
        result = subprocess.run([sys.executable, SCRIPT, "--root", self.root, *arguments],
                                capture_output=True, text=True)
        return result.returncode, result.stdout + result.stderr

    def change_header(self, *replacements):
        path = os.path.join(self.root, HEADER)
        with open(path, encoding="utf-8") as file:
            text = file.read()
        for old, new in replacements:
            self.assertIn(old, text)
            text = text.replace(old, new, 1)
        with open(path, "w", encoding="utf-8") as file:
            file.write(text)

    def test_a_method_added_fails_the_check_until_the_binding_is_written_again(self):
        self.restore_sources()
        code, out = self.generator("--check")
        self.assertEqual(code, 0, out)

        self.change_header(("    virtual bool TryLock() = 0;\n",
                            "    virtual bool TryLock() = 0;\n    virtual bool IsLockedByOther() = 0;\n"))
        code, out = self.generator("--check")
        self.assertEqual(code, 1, out)
        self.assertIn("IMutex.IsLockedByOther is declared but not in the binding", out)
        self.assertIn("run scripts/generate-script-api.py", out)

        code, out = self.generator()
        self.assertEqual(code, 0, out)
        code, out = self.generator("--check")
        self.assertEqual(code, 0, out)
        with open(os.path.join(self.root, BINDING), encoding="utf-8") as file:
            binding = file.read()
        # In its declared place, between TryLock and Unlock.
        self.assertIn('{"TryLock", "Function TryLock : boolean"},\n'
                      '            {"IsLockedByOther", "Function IsLockedByOther : boolean"},\n'
                      '            {"Unlock", "Procedure Unlock"},', binding)
        self.assertIn('method("IMutex", "Function IsLockedByOther : boolean"', binding)

    def test_a_method_removed_moved_or_changed_fails_the_check_and_is_named(self):
        lock = "    virtual void Lock() = 0;\n"
        try_lock = "    virtual bool TryLock() = 0;\n"
        cases = [
            ("removed", [("    virtual void SetRank(TLockRank iRank) = 0;\n", "")],
             "IMutex.SetRank is in the binding but no longer declared"),
            ("moved", [(lock, ""), (try_lock, try_lock + lock)],
             "IMutex has its methods in another order than declared: LockWithTimeout, TryLock, Lock, Unlock"),
            ("changed", [("LockWithTimeout(std::uint32_t iTimeout)", "LockWithTimeout(int iTimeout)")],
             "IMutex.LockWithTimeout is declared otherwise than in the binding"),
        ]
        for what, replacements, message in cases:
            with self.subTest(what):
                self.restore_sources()
                self.change_header(*replacements)
                code, out = self.generator("--check")
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)

    def test_what_scripts_cannot_reach_is_listed_and_the_list_is_checked(self):
        self.restore_sources()
        self.change_header(("    virtual bool TryLock() = 0;\n",
                            "    virtual bool TryLock() = 0;\n    virtual void WaitAt(void* iPlace) = 0;\n"))
        code, out = self.generator("--check")
        self.assertEqual(code, 1, out)
        self.assertIn("IMutex.WaitAt is declared but not in the binding", out)
        # A type of the API that no import declares any longer.
        path = os.path.join(self.root, TYPES)
        with open(path, encoding="utf-8") as file:
            types = file.read()
        self.assertIn('AddExceptionClass(QStringLiteral("EMessage"))', types)
        with open(path, "w", encoding="utf-8") as file:
            file.write(types.replace('AddExceptionClass(QStringLiteral("EMessage"))',
                                     'AddExceptionClass(QStringLiteral("ENothing"))'))
        code, out = self.generator()
        self.assertEqual(code, 0, out)
        code, out = self.generator("--check")
        self.assertEqual(code, 0, out)
        path = os.path.join(self.root, UNREACHED)
        with open(path, encoding="utf-8") as file:
            listed = file.read()
        self.assertIn("IMutex.WaitAt: no script form\n", listed)
        self.assertIn("type EMessage: not declared\n", listed)

        # A list that leaves out what scripts lack, or keeps what they now reach, fails.
        for what, text, message in [
                ("left out", listed.replace("IMutex.WaitAt: no script form\n", ""),
                 "scripts cannot reach IMutex.WaitAt: no script form"),
                ("kept", listed + "IMutex.Gone: no script form\n",
                 "scripts now reach what was listed as IMutex.Gone: no script form")]:
            with self.subTest(what):
                with open(path, "w", encoding="utf-8") as file:
                    file.write(text)
                code, out = self.generator("--check")
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)

    def test_what_the_databases_plug_in_leaves_out_is_named(self):
        self.restore_sources()
        path = os.path.join(self.root, DB_PLUGIN)
        with open(path, encoding="utf-8") as file:
            text = file.read()
        cases = [
            ("a method", '    m("Function GetSynchronousMode : string", Call(&L::GetSynchronousMode));\n',
             "scripts cannot reach IDBConnectionLite: 3 of its 4 methods declared"),
            ("a constant", '    d.Int("DB_MAX_SUBPLAYLIST", 64);\n', "scripts cannot reach constant DB_MAX_SUBPLAYLIST"),
        ]
        for what, line, message in cases:
            with self.subTest(what):
                self.assertIn(line, text)
                with open(path, "w", encoding="utf-8") as file:
                    file.write(text.replace(line, "", 1))
                code, out = self.generator("--check")
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)


if __name__ == "__main__":
    unittest.main()
