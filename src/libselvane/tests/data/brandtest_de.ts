<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- SPDX-FileCopyrightText: 2026 Selvane developers
     SPDX-License-Identifier: GPL-3.0-or-later
     A branding's own translation, for the translation loader's test. -->
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Branding</name>
    <message>
        <source>Welcome to %1</source>
        <translation>Willkommen bei %1</translation>
    </message>
</context>
<context>
    <name>ProcessResult</name>
    <message>
        <source>External command crashed.</source>
        <translation>Branding: Befehl abgestürzt.</translation>
    </message>
</context>
</TS>
