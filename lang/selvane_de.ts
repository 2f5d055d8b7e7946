<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CheckerContainer</name>
    <message>
        <source>Gathering system information...</source>
        <translation>Systeminformationen werden gesammelt …</translation>
    </message>
</context>
<context>
    <name>ClearMountsJob</name>
    <message>
        <source>Clear mounts for partitioning operations on %1</source>
        <translation>Einhängepunkte für Partitionierungsvorgänge auf %1 lösen</translation>
    </message>
    <message>
        <source>Clearing mounts for partitioning operations on %1.</source>
        <translation>Einhängepunkte für Partitionierungsvorgänge auf %1 werden gelöst.</translation>
    </message>
    <message>
        <source>Cleared all mounts for %1</source>
        <translation>Alle Einhängepunkte für %1 gelöst</translation>
    </message>
</context>
<context>
    <name>ClearTempMountsJob</name>
    <message>
        <source>Clear all temporary mounts.</source>
        <translation>Alle temporären Einhängepunkte lösen.</translation>
    </message>
    <message>
        <source>Clearing all temporary mounts.</source>
        <translation>Alle temporären Einhängepunkte werden gelöst.</translation>
    </message>
    <message>
        <source>Cannot get list of temporary mounts.</source>
        <translation>Die Liste der temporären Einhängepunkte ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Cleared all temporary mounts.</source>
        <translation>Alle temporären Einhängepunkte gelöst.</translation>
    </message>
</context>
<context>
    <name>CommandList</name>
    <message>
        <source>Could not run command.</source>
        <translation>Der Befehl konnte nicht ausgeführt werden.</translation>
    </message>
    <message>
        <source>The command runs in the host environment and needs to know the root path, but no rootMountPoint is defined.</source>
        <translation>Der Befehl läuft in der Host-Umgebung und braucht den Wurzelpfad, aber es ist kein rootMountPoint festgelegt.</translation>
    </message>
    <message>
        <source>The root path holds characters that cannot be used safely in a shell command.</source>
        <translation>Der Wurzelpfad enthält Zeichen, die in einem Shell-Befehl nicht sicher verwendet werden können.</translation>
    </message>
    <message>
        <source>The command needs to know the user&apos;s name, but no username is defined.</source>
        <translation>Der Befehl braucht den Benutzernamen, aber es ist kein username festgelegt.</translation>
    </message>
    <message>
        <source>The user&apos;s name holds characters that cannot be used safely in a shell command.</source>
        <translation>Der Benutzername enthält Zeichen, die in einem Shell-Befehl nicht sicher verwendet werden können.</translation>
    </message>
</context>
<context>
    <name>ContextualProcessJob</name>
    <message>
        <source>Contextual Processes Job</source>
        <translation>Auftrag für kontextabhängige Prozesse</translation>
    </message>
</context>
<context>
    <name>CreatePartitionJob</name>
    <message>
        <source>Create new %1MiB partition on %2 with file system %3.</source>
        <translation>Neue %1-MiB-Partition auf %2 mit Dateisystem %3 erstellen.</translation>
    </message>
    <message>
        <source>Create new &lt;strong&gt;%1MiB&lt;/strong&gt; partition on &lt;strong&gt;%3&lt;/strong&gt; (%2) with file system &lt;strong&gt;%4&lt;/strong&gt;.</source>
        <translation>Neue &lt;strong&gt;%1-MiB&lt;/strong&gt;-Partition auf &lt;strong&gt;%3&lt;/strong&gt; (%2) mit Dateisystem &lt;strong&gt;%4&lt;/strong&gt; erstellen.</translation>
    </message>
    <message>
        <source>Creating new %1 partition on %2.</source>
        <translation>Neue %1-Partition auf %2 wird erstellt.</translation>
    </message>
    <message>
        <source>The installer failed to create partition on disk &apos;%1&apos;.</source>
        <translation>Das Installationsprogramm konnte keine Partition auf dem Datenträger „%1“ erstellen.</translation>
    </message>
</context>
<context>
    <name>CreatePartitionTableJob</name>
    <message>
        <source>Create new %1 partition table on %2.</source>
        <translation>Neue %1-Partitionstabelle auf %2 erstellen.</translation>
    </message>
    <message>
        <source>Create new &lt;strong&gt;%1&lt;/strong&gt; partition table on &lt;strong&gt;%2&lt;/strong&gt; (%3).</source>
        <translation>Neue &lt;strong&gt;%1&lt;/strong&gt;-Partitionstabelle auf &lt;strong&gt;%2&lt;/strong&gt; (%3) erstellen.</translation>
    </message>
    <message>
        <source>Creating new %1 partition table on %2.</source>
        <translation>Neue %1-Partitionstabelle auf %2 wird erstellt.</translation>
    </message>
    <message>
        <source>The installer failed to create a partition table on %1.</source>
        <translation>Das Installationsprogramm konnte keine Partitionstabelle auf %1 erstellen.</translation>
    </message>
</context>
<context>
    <name>CreateVolumeGroupJob</name>
    <message>
        <source>Create new volume group named %1.</source>
        <translation>Neue Volumengruppe namens %1 erstellen.</translation>
    </message>
    <message>
        <source>Create new volume group named &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation>Neue Volumengruppe namens &lt;strong&gt;%1&lt;/strong&gt; erstellen.</translation>
    </message>
    <message>
        <source>Creating new volume group named %1.</source>
        <translation>Neue Volumengruppe namens %1 wird erstellt.</translation>
    </message>
    <message>
        <source>The installer failed to create a volume group named &apos;%1&apos;.</source>
        <translation>Das Installationsprogramm konnte keine Volumengruppe namens „%1“ erstellen.</translation>
    </message>
</context>
<context>
    <name>DeletePartitionJob</name>
    <message>
        <source>Delete partition %1.</source>
        <translation>Partition %1 löschen.</translation>
    </message>
    <message>
        <source>Delete partition &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation>Partition &lt;strong&gt;%1&lt;/strong&gt; löschen.</translation>
    </message>
    <message>
        <source>Deleting partition %1.</source>
        <translation>Partition %1 wird gelöscht.</translation>
    </message>
    <message>
        <source>The installer failed to delete partition %1.</source>
        <translation>Das Installationsprogramm konnte die Partition %1 nicht löschen.</translation>
    </message>
</context>
<context>
    <name>DummyCppJob</name>
    <message>
        <source>Dummy C++ Job</source>
        <translation>C++-Beispielauftrag</translation>
    </message>
</context>
<context>
    <name>FillGlobalStorageJob</name>
    <message>
        <source>Set partition information</source>
        <translation>Partitionsinformationen festlegen</translation>
    </message>
    <message>
        <source>Install %1 on &lt;strong&gt;new&lt;/strong&gt; %2 system partition.</source>
        <translation>%1 auf &lt;strong&gt;neuer&lt;/strong&gt; %2-Systempartition installieren.</translation>
    </message>
    <message>
        <source>Set up &lt;strong&gt;new&lt;/strong&gt; %2 partition with mount point &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation>&lt;strong&gt;Neue&lt;/strong&gt; %2-Partition mit Einhängepunkt &lt;strong&gt;%1&lt;/strong&gt; einrichten.</translation>
    </message>
    <message>
        <source>Install %2 on %3 system partition &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation>%2 auf %3-Systempartition &lt;strong&gt;%1&lt;/strong&gt; installieren.</translation>
    </message>
    <message>
        <source>Set up %3 partition &lt;strong&gt;%1&lt;/strong&gt; with mount point &lt;strong&gt;%2&lt;/strong&gt;.</source>
        <translation>%3-Partition &lt;strong&gt;%1&lt;/strong&gt; mit Einhängepunkt &lt;strong&gt;%2&lt;/strong&gt; einrichten.</translation>
    </message>
    <message>
        <source>Install boot loader on &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation>Bootloader auf &lt;strong&gt;%1&lt;/strong&gt; installieren.</translation>
    </message>
    <message>
        <source>Setting up mount points.</source>
        <translation>Einhängepunkte werden eingerichtet.</translation>
    </message>
</context>
<context>
    <name>FinishedPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Restart now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h1&gt;Setup Failed&lt;/h1&gt;&lt;br/&gt;%1 has not been set up on your computer.&lt;br/&gt;The error message was: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h1&gt;Installation Failed&lt;/h1&gt;&lt;br/&gt;%1 has not been installed on your computer.&lt;br/&gt;The error message was: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h1&gt;All done.&lt;/h1&gt;&lt;br/&gt;%1 has been set up on your computer.&lt;br/&gt;You may now start using your new system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h1&gt;All done.&lt;/h1&gt;&lt;br/&gt;%1 has been installed on your computer.&lt;br/&gt;You may now restart into your new system, or continue using the %2 Live environment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;When this box is checked, your system will restart immediately when you click on &lt;span style=&quot;font-style:italic;&quot;&gt;Done&lt;/span&gt; or close the setup program.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;When this box is checked, your system will restart immediately when you click on &lt;span style=&quot;font-style:italic;&quot;&gt;Done&lt;/span&gt; or close the installer.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FinishedViewStep</name>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The setup of %1 is complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installation of %1 is complete.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FormatPartitionJob</name>
    <message>
        <source>Format partition %1 (file system: %2, size: %3 MiB) on %4.</source>
        <translation>Partition %1 (Dateisystem: %2, Größe: %3 MiB) auf %4 formatieren.</translation>
    </message>
    <message>
        <source>Format &lt;strong&gt;%3MiB&lt;/strong&gt; partition &lt;strong&gt;%1&lt;/strong&gt; with file system &lt;strong&gt;%2&lt;/strong&gt;.</source>
        <translation>&lt;strong&gt;%3-MiB&lt;/strong&gt;-Partition &lt;strong&gt;%1&lt;/strong&gt; mit Dateisystem &lt;strong&gt;%2&lt;/strong&gt; formatieren.</translation>
    </message>
    <message>
        <source>Formatting partition %1 with file system %2.</source>
        <translation>Partition %1 wird mit Dateisystem %2 formatiert.</translation>
    </message>
    <message>
        <source>The installer failed to format partition %1 on disk &apos;%2&apos;.</source>
        <translation>Das Installationsprogramm konnte die Partition %1 auf dem Datenträger „%2“ nicht formatieren.</translation>
    </message>
</context>
<context>
    <name>GeneralRequirements</name>
    <message>
        <source>has at least %1 GiB available drive space</source>
        <translation>mindestens %1 GiB freien Speicherplatz hat</translation>
    </message>
    <message>
        <source>There is not enough drive space. At least %1 GiB is required.</source>
        <translation>Es gibt nicht genug Speicherplatz. Mindestens %1 GiB werden benötigt.</translation>
    </message>
    <message>
        <source>has at least %1 GiB working memory</source>
        <translation>mindestens %1 GiB Arbeitsspeicher hat</translation>
    </message>
    <message>
        <source>The system does not have enough working memory. At least %1 GiB is required.</source>
        <translation>Das System hat nicht genug Arbeitsspeicher. Mindestens %1 GiB werden benötigt.</translation>
    </message>
    <message>
        <source>is plugged in to a power source</source>
        <translation>an eine Stromquelle angeschlossen ist</translation>
    </message>
    <message>
        <source>The system is not plugged in to a power source.</source>
        <translation>Das System ist nicht an eine Stromquelle angeschlossen.</translation>
    </message>
    <message>
        <source>is connected to the Internet</source>
        <translation>mit dem Internet verbunden ist</translation>
    </message>
    <message>
        <source>The system is not connected to the Internet.</source>
        <translation>Das System ist nicht mit dem Internet verbunden.</translation>
    </message>
    <message>
        <source>The setup program is not running with administrator rights.</source>
        <translation>Das Einrichtungsprogramm läuft nicht mit Administratorrechten.</translation>
    </message>
    <message>
        <source>The installer is not running with administrator rights.</source>
        <translation>Das Installationsprogramm läuft nicht mit Administratorrechten.</translation>
    </message>
    <message>
        <source>The screen is too small to display the setup program.</source>
        <translation>Der Bildschirm ist zu klein, um das Einrichtungsprogramm anzuzeigen.</translation>
    </message>
    <message>
        <source>The screen is too small to display the installer.</source>
        <translation>Der Bildschirm ist zu klein, um das Installationsprogramm anzuzeigen.</translation>
    </message>
</context>
<context>
    <name>PartitionJob</name>
    <message>
        <source>The installer may not change device %1.</source>
        <translation>Das Installationsprogramm darf das Gerät %1 nicht verändern.</translation>
    </message>
    <message>
        <source>Only the devices listed in SELVANE_TEST_DEVICES may be changed.</source>
        <translation>Nur die in SELVANE_TEST_DEVICES aufgeführten Geräte dürfen verändert werden.</translation>
    </message>
    <message>
        <source>Sectors %1 to %2 lie outside the usable sectors %3 to %4 of the partition table.</source>
        <translation>Die Sektoren %1 bis %2 liegen außerhalb der nutzbaren Sektoren %3 bis %4 der Partitionstabelle.</translation>
    </message>
</context>
<context>
    <name>ProcessResult</name>
    <message>
        <source>There was no output from the command.</source>
        <translation>Der Befehl hat keine Ausgabe erzeugt.</translation>
    </message>
    <message>
        <source>Output:
</source>
        <translation>Ausgabe:
</translation>
    </message>
    <message>
        <source>External command crashed.</source>
        <translation>Externer Befehl ist abgestürzt.</translation>
    </message>
    <message>
        <source>Command &lt;i&gt;%1&lt;/i&gt; crashed.</source>
        <translation>Befehl &lt;i&gt;%1&lt;/i&gt; ist abgestürzt.</translation>
    </message>
    <message>
        <source>External command failed to start.</source>
        <translation>Externer Befehl konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Command &lt;i&gt;%1&lt;/i&gt; failed to start.</source>
        <translation>Befehl &lt;i&gt;%1&lt;/i&gt; konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Internal error when starting command.</source>
        <translation>Interner Fehler beim Starten des Befehls.</translation>
    </message>
    <message>
        <source>Bad parameters for process job call.</source>
        <translation>Ungültige Parameter für den Aufruf des Prozessauftrags.</translation>
    </message>
    <message>
        <source>External command failed to finish.</source>
        <translation>Externer Befehl wurde nicht beendet.</translation>
    </message>
    <message>
        <source>Command &lt;i&gt;%1&lt;/i&gt; failed to finish in %2 seconds.</source>
        <translation>Befehl &lt;i&gt;%1&lt;/i&gt; wurde nicht innerhalb von %2 Sekunden beendet.</translation>
    </message>
    <message>
        <source>External command finished with errors.</source>
        <translation>Externer Befehl wurde mit Fehlern beendet.</translation>
    </message>
    <message>
        <source>Command &lt;i&gt;%1&lt;/i&gt; finished with exit code %2.</source>
        <translation>Befehl &lt;i&gt;%1&lt;/i&gt; wurde mit dem Rückgabewert %2 beendet.</translation>
    </message>
</context>
<context>
    <name>QJsonModel</name>
    <message>
        <source>key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>extended</source>
        <translation>erweitert</translation>
    </message>
    <message>
        <source>swap</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>unformatted</source>
        <translation>unformatiert</translation>
    </message>
    <message>
        <source>Requirements checking for module &lt;i&gt;%1&lt;/i&gt; is complete.</source>
        <translation>Die Prüfung der Anforderungen für das Modul &lt;i&gt;%1&lt;/i&gt; ist abgeschlossen.</translation>
    </message>
</context>
<context>
    <name>RemoveVolumeGroupJob</name>
    <message>
        <source>Remove Volume Group named %1.</source>
        <translation>Volumengruppe namens %1 entfernen.</translation>
    </message>
    <message>
        <source>Remove Volume Group named &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation>Volumengruppe namens &lt;strong&gt;%1&lt;/strong&gt; entfernen.</translation>
    </message>
    <message>
        <source>The installer failed to remove a volume group named &apos;%1&apos;.</source>
        <translation>Das Installationsprogramm konnte die Volumengruppe namens „%1“ nicht entfernen.</translation>
    </message>
</context>
<context>
    <name>ResizePartitionJob</name>
    <message>
        <source>Resize partition %1.</source>
        <translation>Größe der Partition %1 ändern.</translation>
    </message>
    <message>
        <source>Resize &lt;strong&gt;%2MiB&lt;/strong&gt; partition &lt;strong&gt;%1&lt;/strong&gt; to &lt;strong&gt;%3MiB&lt;/strong&gt;.</source>
        <translation>Größe der &lt;strong&gt;%2-MiB&lt;/strong&gt;-Partition &lt;strong&gt;%1&lt;/strong&gt; auf &lt;strong&gt;%3 MiB&lt;/strong&gt; ändern.</translation>
    </message>
    <message>
        <source>Resizing %2MiB partition %1 to %3MiB.</source>
        <translation>Größe der %2-MiB-Partition %1 wird auf %3 MiB geändert.</translation>
    </message>
    <message>
        <source>The installer failed to resize partition %1 on disk &apos;%2&apos;.</source>
        <translation>Das Installationsprogramm konnte die Größe der Partition %1 auf dem Datenträger „%2“ nicht ändern.</translation>
    </message>
</context>
<context>
    <name>ResizeVolumeGroupJob</name>
    <message>
        <source>Resize volume group named %1 from %2 to %3.</source>
        <translation>Größe der Volumengruppe namens %1 von %2 auf %3 ändern.</translation>
    </message>
    <message>
        <source>Resize volume group named &lt;strong&gt;%1&lt;/strong&gt; from &lt;strong&gt;%2&lt;/strong&gt; to &lt;strong&gt;%3&lt;/strong&gt;.</source>
        <translation>Größe der Volumengruppe namens &lt;strong&gt;%1&lt;/strong&gt; von &lt;strong&gt;%2&lt;/strong&gt; auf &lt;strong&gt;%3&lt;/strong&gt; ändern.</translation>
    </message>
    <message>
        <source>The installer failed to resize a volume group named &apos;%1&apos;.</source>
        <translation>Das Installationsprogramm konnte die Größe der Volumengruppe namens „%1“ nicht ändern.</translation>
    </message>
</context>
<context>
    <name>ResultsListWidget</name>
    <message>
        <source>This computer does not satisfy the minimum requirements for setting up %1.&lt;br/&gt;Setup cannot continue. &lt;a href=&quot;#details&quot;&gt;Details...&lt;/a&gt;</source>
        <translation>Dieser Computer erfüllt nicht die Mindestanforderungen für die Einrichtung von %1.&lt;br/&gt;Die Einrichtung kann nicht fortgesetzt werden. &lt;a href=&quot;#details&quot;&gt;Details …&lt;/a&gt;</translation>
    </message>
    <message>
        <source>This computer does not satisfy the minimum requirements for installing %1.&lt;br/&gt;Installation cannot continue. &lt;a href=&quot;#details&quot;&gt;Details...&lt;/a&gt;</source>
        <translation>Dieser Computer erfüllt nicht die Mindestanforderungen für die Installation von %1.&lt;br/&gt;Die Installation kann nicht fortgesetzt werden. &lt;a href=&quot;#details&quot;&gt;Details …&lt;/a&gt;</translation>
    </message>
    <message>
        <source>This computer does not satisfy some of the recommended requirements for setting up %1.&lt;br/&gt;Setup can continue, but some features might be disabled.</source>
        <translation>Dieser Computer erfüllt einige der empfohlenen Anforderungen für die Einrichtung von %1 nicht.&lt;br/&gt;Die Einrichtung kann fortgesetzt werden, aber einige Funktionen könnten deaktiviert sein.</translation>
    </message>
    <message>
        <source>This computer does not satisfy some of the recommended requirements for installing %1.&lt;br/&gt;Installation can continue, but some features might be disabled.</source>
        <translation>Dieser Computer erfüllt einige der empfohlenen Anforderungen für die Installation von %1 nicht.&lt;br/&gt;Die Installation kann fortgesetzt werden, aber einige Funktionen könnten deaktiviert sein.</translation>
    </message>
    <message>
        <source>This program will ask you some questions and set up %2 on your computer.</source>
        <translation>Dieses Programm stellt Ihnen einige Fragen und richtet %2 auf Ihrem Computer ein.</translation>
    </message>
    <message>
        <source>For best results, please ensure that this computer:</source>
        <translation>Für die besten Ergebnisse stellen Sie bitte sicher, dass dieser Computer:</translation>
    </message>
    <message>
        <source>System requirements</source>
        <translation>Systemanforderungen</translation>
    </message>
</context>
<context>
    <name>Selvane::BlankViewStep</name>
    <message>
        <source>Blank Page</source>
        <translation>Leere Seite</translation>
    </message>
</context>
<context>
    <name>Selvane::DebugWindow</name>
    <message>
        <source>Debug information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global storage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no log file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log file: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Selvane::ExecutionViewStep</name>
    <message>
        <source>Set up</source>
        <translation>Einrichten</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
</context>
<context>
    <name>Selvane::Job</name>
    <message>
        <source>Job failed (%1)</source>
        <translation>Auftrag fehlgeschlagen (%1)</translation>
    </message>
    <message>
        <source>Programmed job failure was explicitly requested.</source>
        <translation>Ein programmiertes Fehlschlagen des Auftrags wurde ausdrücklich angefordert.</translation>
    </message>
    <message>
        <source>Example job (%1)</source>
        <translation>Beispielauftrag (%1)</translation>
    </message>
</context>
<context>
    <name>Selvane::ProcessJob</name>
    <message>
        <source>Run command &apos;%1&apos; in target system.</source>
        <translation>Befehl „%1“ im Zielsystem ausführen.</translation>
    </message>
    <message>
        <source> Run command &apos;%1&apos;.</source>
        <translation> Befehl „%1“ ausführen.</translation>
    </message>
    <message>
        <source>Running command %1 %2</source>
        <translation>Befehl %1 %2 wird ausgeführt</translation>
    </message>
</context>
<context>
    <name>Selvane::PythonJob</name>
    <message>
        <source>Run script %1</source>
        <translation>Skript %1 ausführen</translation>
    </message>
    <message>
        <source>Bad working directory path</source>
        <translation>Ungültiger Pfad des Arbeitsverzeichnisses</translation>
    </message>
    <message>
        <source>Bad main script file</source>
        <translation>Ungültige Hauptskriptdatei</translation>
    </message>
    <message>
        <source>Python is not available</source>
        <translation>Python ist nicht verfügbar</translation>
    </message>
    <message>
        <source>Python job %1 failed.</source>
        <translation>Python-Auftrag %1 ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Python error in job %1: %2</source>
        <translation>Python-Fehler im Auftrag %1: %2</translation>
    </message>
    <message>
        <source>Working directory %1 for Python job %2 is not readable.</source>
        <translation>Das Arbeitsverzeichnis %1 des Python-Auftrags %2 ist nicht lesbar.</translation>
    </message>
    <message>
        <source>Main script file %1 for Python job %2 is not readable.</source>
        <translation>Die Hauptskriptdatei %1 des Python-Auftrags %2 ist nicht lesbar.</translation>
    </message>
    <message>
        <source>Main script file %1 for Python job %2 is not a text file.</source>
        <translation>Die Hauptskriptdatei %1 des Python-Auftrags %2 ist keine Textdatei.</translation>
    </message>
    <message>
        <source>The Python interpreter could not be started for Python job %1.</source>
        <translation>Der Python-Interpreter konnte für den Python-Auftrag %1 nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Main script file %1 for Python job %2 has no function run().</source>
        <translation>Die Hauptskriptdatei %1 des Python-Auftrags %2 hat keine Funktion run().</translation>
    </message>
</context>
<context>
    <name>Selvane::RequirementsChecker</name>
    <message numerus="yes">
        <source>Waiting for %n module(s).</source>
        <translation>
            <numerusform>Warte auf %n Modul.</numerusform>
            <numerusform>Warte auf %n Module.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(%n second(s))</source>
        <translation>
            <numerusform>(%n Sekunde)</numerusform>
            <numerusform>(%n Sekunden)</numerusform>
        </translation>
    </message>
    <message>
        <source>System-requirements checking is complete.</source>
        <translation>Die Prüfung der Systemanforderungen ist abgeschlossen.</translation>
    </message>
</context>
<context>
    <name>Selvane::ViewManager</name>
    <message>
        <source>Continue with setup?</source>
        <translation>Mit der Einrichtung fortfahren?</translation>
    </message>
    <message>
        <source>Continue with installation?</source>
        <translation>Mit der Installation fortfahren?</translation>
    </message>
    <message>
        <source>The %1 setup program is about to make changes to your disk in order to set up %2.&lt;br/&gt;&lt;strong&gt;You will not be able to undo these changes.&lt;/strong&gt;</source>
        <translation>Das Einrichtungsprogramm von %1 wird nun Änderungen an Ihrem Datenträger vornehmen, um %2 einzurichten.&lt;br/&gt;&lt;strong&gt;Diese Änderungen lassen sich nicht rückgängig machen.&lt;/strong&gt;</translation>
    </message>
    <message>
        <source>The %1 installer is about to make changes to your disk in order to install %2.&lt;br/&gt;&lt;strong&gt;You will not be able to undo these changes.&lt;/strong&gt;</source>
        <translation>Das Installationsprogramm von %1 wird nun Änderungen an Ihrem Datenträger vornehmen, um %2 zu installieren.&lt;br/&gt;&lt;strong&gt;Diese Änderungen lassen sich nicht rückgängig machen.&lt;/strong&gt;</translation>
    </message>
    <message>
        <source>&amp;Set up now</source>
        <translation>Jetzt &amp;einrichten</translation>
    </message>
    <message>
        <source>&amp;Install now</source>
        <translation>Jetzt &amp;installieren</translation>
    </message>
    <message>
        <source>Go &amp;back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Set up</source>
        <translation>&amp;Einrichten</translation>
    </message>
    <message>
        <source>&amp;Install</source>
        <translation>&amp;Installieren</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Setup failed. Close the setup program.</source>
        <translation>Die Einrichtung ist fehlgeschlagen. Schließen Sie das Einrichtungsprogramm.</translation>
    </message>
    <message>
        <source>The installation failed. Close the installer.</source>
        <translation>Die Installation ist fehlgeschlagen. Schließen Sie das Installationsprogramm.</translation>
    </message>
    <message>
        <source>&amp;Done</source>
        <translation>&amp;Fertig</translation>
    </message>
    <message>
        <source>Setup is complete. Close the setup program.</source>
        <translation>Die Einrichtung ist abgeschlossen. Schließen Sie das Einrichtungsprogramm.</translation>
    </message>
    <message>
        <source>The installation is complete. Close the installer.</source>
        <translation>Die Installation ist abgeschlossen. Schließen Sie das Installationsprogramm.</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Cancel setup without changing the system.</source>
        <translation>Einrichtung abbrechen, ohne das System zu verändern.</translation>
    </message>
    <message>
        <source>Cancel installation without changing the system.</source>
        <translation>Installation abbrechen, ohne das System zu verändern.</translation>
    </message>
    <message>
        <source>Cancel setup?</source>
        <translation>Einrichtung abbrechen?</translation>
    </message>
    <message>
        <source>Cancel installation?</source>
        <translation>Installation abbrechen?</translation>
    </message>
    <message>
        <source>Do you really want to cancel the current setup process?
The setup program will quit and all changes will be lost.</source>
        <translation>Wollen Sie die laufende Einrichtung wirklich abbrechen?
Das Einrichtungsprogramm wird beendet und alle Änderungen gehen verloren.</translation>
    </message>
    <message>
        <source>Do you really want to cancel the current install process?
The installer will quit and all changes will be lost.</source>
        <translation>Wollen Sie die laufende Installation wirklich abbrechen?
Das Installationsprogramm wird beendet und alle Änderungen gehen verloren.</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Setup Failed</source>
        <translation>Einrichtung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Installation Failed</source>
        <translation>Installation fehlgeschlagen</translation>
    </message>
    <message>
        <source>Selvane Initialization Failed</source>
        <translation>Initialisierung von Selvane fehlgeschlagen</translation>
    </message>
    <message>
        <source>%1 can not be installed. Selvane was unable to load all of the configured modules. This is a problem with the way Selvane is being used by the distribution.</source>
        <translation>%1 kann nicht installiert werden. Selvane konnte nicht alle konfigurierten Module laden. Das liegt an der Art, wie die Distribution Selvane einsetzt.</translation>
    </message>
    <message>
        <source>&lt;br/&gt;The following modules could not be loaded:</source>
        <translation>&lt;br/&gt;Die folgenden Module konnten nicht geladen werden:</translation>
    </message>
</context>
<context>
    <name>SelvaneWindow</name>
    <message>
        <source>%1 Setup Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Installer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show debug information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetPartFlagsJob</name>
    <message>
        <source>Set flags on partition %1.</source>
        <translation>Markierungen der Partition %1 setzen.</translation>
    </message>
    <message>
        <source>Set flags on %1MiB %2 partition.</source>
        <translation>Markierungen der %1-MiB-%2-Partition setzen.</translation>
    </message>
    <message>
        <source>Set flags on new partition.</source>
        <translation>Markierungen der neuen Partition setzen.</translation>
    </message>
    <message>
        <source>Clear flags on partition &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation>Markierungen der Partition &lt;strong&gt;%1&lt;/strong&gt; entfernen.</translation>
    </message>
    <message>
        <source>Clear flags on %1MiB &lt;strong&gt;%2&lt;/strong&gt; partition.</source>
        <translation>Markierungen der %1-MiB-&lt;strong&gt;%2&lt;/strong&gt;-Partition entfernen.</translation>
    </message>
    <message>
        <source>Clear flags on new partition.</source>
        <translation>Markierungen der neuen Partition entfernen.</translation>
    </message>
    <message>
        <source>Flag partition &lt;strong&gt;%1&lt;/strong&gt; as &lt;strong&gt;%2&lt;/strong&gt;.</source>
        <translation>Partition &lt;strong&gt;%1&lt;/strong&gt; als &lt;strong&gt;%2&lt;/strong&gt; markieren.</translation>
    </message>
    <message>
        <source>Flag %1MiB &lt;strong&gt;%2&lt;/strong&gt; partition as &lt;strong&gt;%3&lt;/strong&gt;.</source>
        <translation>%1-MiB-&lt;strong&gt;%2&lt;/strong&gt;-Partition als &lt;strong&gt;%3&lt;/strong&gt; markieren.</translation>
    </message>
    <message>
        <source>Flag new partition as &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation>Neue Partition als &lt;strong&gt;%1&lt;/strong&gt; markieren.</translation>
    </message>
    <message>
        <source>Clearing flags on partition &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation>Markierungen der Partition &lt;strong&gt;%1&lt;/strong&gt; werden entfernt.</translation>
    </message>
    <message>
        <source>Clearing flags on %1MiB &lt;strong&gt;%2&lt;/strong&gt; partition.</source>
        <translation>Markierungen der %1-MiB-&lt;strong&gt;%2&lt;/strong&gt;-Partition werden entfernt.</translation>
    </message>
    <message>
        <source>Clearing flags on new partition.</source>
        <translation>Markierungen der neuen Partition werden entfernt.</translation>
    </message>
    <message>
        <source>Setting flags &lt;strong&gt;%2&lt;/strong&gt; on partition &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation>Markierungen &lt;strong&gt;%2&lt;/strong&gt; der Partition &lt;strong&gt;%1&lt;/strong&gt; werden gesetzt.</translation>
    </message>
    <message>
        <source>Setting flags &lt;strong&gt;%3&lt;/strong&gt; on %1MiB &lt;strong&gt;%2&lt;/strong&gt; partition.</source>
        <translation>Markierungen &lt;strong&gt;%3&lt;/strong&gt; der %1-MiB-&lt;strong&gt;%2&lt;/strong&gt;-Partition werden gesetzt.</translation>
    </message>
    <message>
        <source>Setting flags &lt;strong&gt;%1&lt;/strong&gt; on new partition.</source>
        <translation>Markierungen &lt;strong&gt;%1&lt;/strong&gt; der neuen Partition werden gesetzt.</translation>
    </message>
    <message>
        <source>The installer failed to set flags on partition %1.</source>
        <translation>Das Installationsprogramm konnte die Markierungen der Partition %1 nicht setzen.</translation>
    </message>
</context>
<context>
    <name>ShellProcessJob</name>
    <message>
        <source>Shell Processes Job</source>
        <translation>Auftrag für Shell-Prozesse</translation>
    </message>
</context>
<context>
    <name>SummaryPage</name>
    <message>
        <source>This is an overview of what will happen once you start the setup procedure.</source>
        <translation>Dies ist eine Übersicht darüber, was geschieht, sobald Sie die Einrichtung starten.</translation>
    </message>
    <message>
        <source>This is an overview of what will happen once you start the install procedure.</source>
        <translation>Dies ist eine Übersicht darüber, was geschieht, sobald Sie die Installation starten.</translation>
    </message>
</context>
<context>
    <name>SummaryViewStep</name>
    <message>
        <source>Summary</source>
        <translation>Zusammenfassung</translation>
    </message>
</context>
<context>
    <name>WelcomePage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Select language</source>
        <translation>Sprache wählen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>&amp;Support</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Known issues</source>
        <translation>&amp;Bekannte Probleme</translation>
    </message>
    <message>
        <source>&amp;Release notes</source>
        <translation>&amp;Versionshinweise</translation>
    </message>
    <message>
        <source>&lt;h1&gt;Welcome to the Selvane setup program for %1.&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;Willkommen beim Selvane-Einrichtungsprogramm für %1.&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>&lt;h1&gt;Welcome to %1 setup.&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;Willkommen bei der Einrichtung von %1.&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>&lt;h1&gt;Welcome to the Selvane installer for %1.&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;Willkommen beim Selvane-Installationsprogramm für %1.&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>&lt;h1&gt;Welcome to the %1 installer.&lt;/h1&gt;</source>
        <translation>&lt;h1&gt;Willkommen beim Installationsprogramm von %1.&lt;/h1&gt;</translation>
    </message>
    <message>
        <source>%1 support</source>
        <translation>Hilfe zu %1</translation>
    </message>
    <message>
        <source>About %1 setup</source>
        <translation>Über die Einrichtung mit %1</translation>
    </message>
    <message>
        <source>About %1 installer</source>
        <translation>Über das Installationsprogramm %1</translation>
    </message>
    <message>
        <source>&lt;h1&gt;%1&lt;/h1&gt;&lt;br/&gt;&lt;strong&gt;%2&lt;br/&gt;for %3&lt;/strong&gt;&lt;br/&gt;&lt;br/&gt;Made by the Selvane team.&lt;br/&gt;&lt;br/&gt;Thanks to everyone who contributed code, testing and translations to Selvane.</source>
        <translation>&lt;h1&gt;%1&lt;/h1&gt;&lt;br/&gt;&lt;strong&gt;%2&lt;br/&gt;für %3&lt;/strong&gt;&lt;br/&gt;&lt;br/&gt;Entwickelt vom Selvane-Team.&lt;br/&gt;&lt;br/&gt;Dank an alle, die Code, Tests und Übersetzungen zu Selvane beigetragen haben.</translation>
    </message>
</context>
<context>
    <name>WelcomeViewStep</name>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>A modular graphical installer for Linux distributions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debug mode: look in the current directory first, log everything to standard error too, and offer the debug window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use &lt;directory&gt; as the application data directory, and only it, for qml/, settings.conf, branding/ and modules/.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also look in the directories of XDG_CONFIG_DIRS and XDG_DATA_DIRS.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
