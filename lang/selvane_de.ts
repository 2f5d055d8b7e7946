<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>BootInfoWidget</name>
    <message>
        <source>The &lt;strong&gt;boot environment&lt;/strong&gt; of this system.&lt;br&gt;&lt;br&gt;Older x86 systems only support &lt;strong&gt;BIOS&lt;/strong&gt;.&lt;br&gt;Modern systems usually use &lt;strong&gt;EFI&lt;/strong&gt;, but may also show up as BIOS if started in compatibility mode.</source>
        <translation>Die &lt;strong&gt;Boot-Umgebung&lt;/strong&gt; dieses Systems.&lt;br&gt;&lt;br&gt;Ältere x86-Systeme unterstützen nur &lt;strong&gt;BIOS&lt;/strong&gt;.&lt;br&gt;Moderne Systeme verwenden meist &lt;strong&gt;EFI&lt;/strong&gt;, können aber auch als BIOS erscheinen, wenn sie im Kompatibilitätsmodus gestartet wurden.</translation>
    </message>
    <message>
        <source>This system was started with an &lt;strong&gt;EFI&lt;/strong&gt; boot environment.&lt;br&gt;&lt;br&gt;To configure startup from an EFI environment, this installer must deploy a boot loader application, like &lt;strong&gt;GRUB&lt;/strong&gt; or &lt;strong&gt;systemd-boot&lt;/strong&gt; on an &lt;strong&gt;EFI System Partition&lt;/strong&gt;. This is automatic, unless you choose manual partitioning, in which case you must choose it or create it on your own.</source>
        <translation>Dieses System wurde mit einer &lt;strong&gt;EFI&lt;/strong&gt;-Boot-Umgebung gestartet.&lt;br&gt;&lt;br&gt;Um den Start aus einer EFI-Umgebung einzurichten, muss dieses Installationsprogramm eine Bootloader-Anwendung wie &lt;strong&gt;GRUB&lt;/strong&gt; oder &lt;strong&gt;systemd-boot&lt;/strong&gt; auf einer &lt;strong&gt;EFI-Systempartition&lt;/strong&gt; einrichten. Das geschieht automatisch, es sei denn, Sie wählen die manuelle Partitionierung; dann müssen Sie diese Partition selbst auswählen oder erstellen.</translation>
    </message>
    <message>
        <source>This system was started with a &lt;strong&gt;BIOS&lt;/strong&gt; boot environment.&lt;br&gt;&lt;br&gt;To configure startup from a BIOS environment, this installer must install a boot loader, like &lt;strong&gt;GRUB&lt;/strong&gt;, either at the beginning of a partition or on the &lt;strong&gt;Master Boot Record&lt;/strong&gt; near the beginning of the partition table (preferred). This is automatic, unless you choose manual partitioning, in which case you must set it up on your own.</source>
        <translation>Dieses System wurde mit einer &lt;strong&gt;BIOS&lt;/strong&gt;-Boot-Umgebung gestartet.&lt;br&gt;&lt;br&gt;Um den Start aus einer BIOS-Umgebung einzurichten, muss dieses Installationsprogramm einen Bootloader wie &lt;strong&gt;GRUB&lt;/strong&gt; installieren, entweder am Anfang einer Partition oder im &lt;strong&gt;Master Boot Record&lt;/strong&gt; nahe dem Anfang der Partitionstabelle (empfohlen). Das geschieht automatisch, es sei denn, Sie wählen die manuelle Partitionierung; dann müssen Sie ihn selbst einrichten.</translation>
    </message>
</context>
<context>
    <name>BootLoaderModel</name>
    <message>
        <source>Master Boot Record of %1</source>
        <translation>Master Boot Record von %1</translation>
    </message>
    <message>
        <source>Boot Partition</source>
        <translation>Boot-Partition</translation>
    </message>
    <message>
        <source>System Partition</source>
        <translation>Systempartition</translation>
    </message>
    <message>
        <source>Do not install a boot loader</source>
        <translation>Keinen Bootloader installieren</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>boot loader location, path</comment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>CheckerContainer</name>
    <message>
        <source>Gathering system information...</source>
        <translation>Systeminformationen werden gesammelt …</translation>
    </message>
</context>
<context>
    <name>ChoicePage</name>
    <message>
        <source>No swap</source>
        <translation>Kein Swap</translation>
    </message>
    <message>
        <source>Swap (no hibernation)</source>
        <translation>Swap (ohne Ruhezustand)</translation>
    </message>
    <message>
        <source>Swap (with hibernation)</source>
        <translation>Swap (mit Ruhezustand)</translation>
    </message>
    <message>
        <source>Storage de&amp;vice:</source>
        <translation>&amp;Datenträger:</translation>
    </message>
    <message>
        <source>Current:</source>
        <translation>Aktuell:</translation>
    </message>
    <message>
        <source>After:</source>
        <translation>Danach:</translation>
    </message>
    <message>
        <source>&lt;strong&gt;Install alongside&lt;/strong&gt;&lt;br/&gt;Shrinks a partition to make room for %1 beside what is there already. Select the partition to shrink below, then drag the divider to set the sizes.</source>
        <translation>&lt;strong&gt;Daneben installieren&lt;/strong&gt;&lt;br/&gt;Verkleinert eine Partition, um neben dem Vorhandenen Platz für %1 zu schaffen. Wählen Sie unten die zu verkleinernde Partition aus und ziehen Sie dann den Teiler, um die Größen festzulegen.</translation>
    </message>
    <message>
        <source>&lt;strong&gt;Erase disk&lt;/strong&gt;&lt;br/&gt;Lays out the whole disk for %1. All data on the selected storage device will be &lt;font color=&quot;red&quot;&gt;deleted&lt;/font&gt;.</source>
        <translation>&lt;strong&gt;Datenträger löschen&lt;/strong&gt;&lt;br/&gt;Richtet den ganzen Datenträger für %1 ein. Alle Daten auf dem ausgewählten Datenträger werden &lt;font color=&quot;red&quot;&gt;gelöscht&lt;/font&gt;.</translation>
    </message>
    <message>
        <source>&lt;strong&gt;Replace a partition&lt;/strong&gt;&lt;br/&gt;Puts %1 in place of one partition; the others stay.</source>
        <translation>&lt;strong&gt;Eine Partition ersetzen&lt;/strong&gt;&lt;br/&gt;Setzt %1 an die Stelle einer Partition; die anderen bleiben erhalten.</translation>
    </message>
    <message>
        <source>&lt;strong&gt;Manual partitioning&lt;/strong&gt;&lt;br/&gt;Create, resize, delete and assign partitions yourself.</source>
        <translation>&lt;strong&gt;Manuelle Partitionierung&lt;/strong&gt;&lt;br/&gt;Partitionen selbst erstellen, in der Größe ändern, löschen und zuweisen.</translation>
    </message>
    <message>
        <source>No storage device was found.</source>
        <translation>Es wurde kein Datenträger gefunden.</translation>
    </message>
    <message>
        <source>No operating system was found on this storage device. What would you like to do?</source>
        <translation>Auf diesem Datenträger wurde kein Betriebssystem gefunden. Was möchten Sie tun?</translation>
    </message>
    <message>
        <source>This storage device holds %1. What would you like to do?</source>
        <translation>Auf diesem Datenträger befindet sich %1. Was möchten Sie tun?</translation>
    </message>
    <message>
        <source>This storage device holds several operating systems (%1). What would you like to do?</source>
        <translation>Auf diesem Datenträger befinden sich mehrere Betriebssysteme (%1). Was möchten Sie tun?</translation>
    </message>
    <message>
        <source>&amp;Encrypt system</source>
        <translation>System &amp;verschlüsseln</translation>
    </message>
    <message>
        <source>The configured partition layout has no usable partition for &lt;strong&gt;/&lt;/strong&gt;, the root of the new system: %1 cannot be installed automatically. Use manual partitioning instead.</source>
        <translation>Die eingestellte Partitionsaufteilung enthält keine verwendbare Partition für &lt;strong&gt;/&lt;/strong&gt;, die Wurzel des neuen Systems: %1 kann nicht automatisch installiert werden. Verwenden Sie stattdessen die manuelle Partitionierung.</translation>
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
    <message>
        <source>Cannot clear mounts on %1.</source>
        <translation>Die Einhängepunkte auf %1 können nicht gelöst werden.</translation>
    </message>
    <message>
        <source>%1 names no block device of the running system.</source>
        <translation>%1 bezeichnet kein Blockgerät des laufenden Systems.</translation>
    </message>
    <message>
        <source>Something of %1 is still mounted on %2.</source>
        <translation>Ein Teil von %1 ist noch unter %2 eingehängt.</translation>
    </message>
    <message>
        <source>Swap %1 is still in use.</source>
        <translation>Swap %1 wird noch verwendet.</translation>
    </message>
    <message>
        <source>%1 is still in use by %2.</source>
        <translation>%1 wird noch von %2 verwendet.</translation>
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
    <name>CreatePartitionDialog</name>
    <message>
        <source>Create a Partition</source>
        <translation>Partition erstellen</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source> MiB</source>
        <translation> MiB</translation>
    </message>
    <message>
        <source>Partition &amp;Type:</source>
        <translation>Partitions&amp;typ:</translation>
    </message>
    <message>
        <source>&amp;Primary</source>
        <translation>&amp;Primär</translation>
    </message>
    <message>
        <source>E&amp;xtended</source>
        <translation>E&amp;rweitert</translation>
    </message>
    <message>
        <source>[fixed-partition-label]</source>
        <translation>[fixed-partition-label]</translation>
    </message>
    <message>
        <source>Fi&amp;le System:</source>
        <translation>Datei&amp;system:</translation>
    </message>
    <message>
        <source>LVM LV name</source>
        <translation>Name des logischen LVM-Volumes</translation>
    </message>
    <message>
        <source>&amp;Mount Point:</source>
        <translation>&amp;Einhängepunkt:</translation>
    </message>
    <message>
        <source>Flags:</source>
        <translation>Markierungen:</translation>
    </message>
    <message>
        <source>En&amp;crypt</source>
        <translation>&amp;Verschlüsseln</translation>
    </message>
    <message>
        <source>Logical</source>
        <translation>Logisch</translation>
    </message>
    <message>
        <source>Primary</source>
        <translation>Primär</translation>
    </message>
    <message>
        <source>GPT</source>
        <translation>GPT</translation>
    </message>
    <message>
        <source>Mountpoint already in use. Please select another one.</source>
        <translation>Der Einhängepunkt wird bereits verwendet. Bitte wählen Sie einen anderen.</translation>
    </message>
    <message>
        <source>A mount point is an absolute path such as /home, without &quot;.&quot; or &quot;..&quot; parts and without doubled or trailing slashes.</source>
        <translation>Ein Einhängepunkt ist ein absoluter Pfad wie /home, ohne Bestandteile „.“ oder „..“ und ohne doppelte oder abschließende Schrägstriche.</translation>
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
    <message>
        <source>The file system %1 cannot be created on this system (kpmcore has no tool for it).</source>
        <translation>Das Dateisystem %1 kann auf diesem System nicht erstellt werden (kpmcore hat kein Werkzeug dafür).</translation>
    </message>
    <message>
        <source>Create new %1MiB partition on %2 with a %3 container holding file system %4.</source>
        <translation>Neue Partition mit %1 MiB auf %2 erstellen, mit einem %3-Container, der das Dateisystem %4 enthält.</translation>
    </message>
    <message>
        <source>Create new &lt;strong&gt;%1MiB&lt;/strong&gt; partition on &lt;strong&gt;%3&lt;/strong&gt; (%2) with a &lt;strong&gt;%4&lt;/strong&gt; container holding file system &lt;strong&gt;%5&lt;/strong&gt;.</source>
        <translation>Neue Partition mit &lt;strong&gt;%1 MiB&lt;/strong&gt; auf &lt;strong&gt;%3&lt;/strong&gt; (%2) erstellen, mit einem &lt;strong&gt;%4&lt;/strong&gt;-Container, der das Dateisystem &lt;strong&gt;%5&lt;/strong&gt; enthält.</translation>
    </message>
    <message>
        <source>Creating new %1 partition holding %2 on %3.</source>
        <translation>Neue %1-Partition mit %2 wird auf %3 erstellt.</translation>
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
    <message>
        <source>The old partition table signatures could not be cleared (wipefs: %1).</source>
        <translation>Die Signaturen der alten Partitionstabelle konnten nicht entfernt werden (wipefs: %1).</translation>
    </message>
</context>
<context>
    <name>CreateUserJob</name>
    <message>
        <source>Create user %1</source>
        <translation>Benutzer %1 erstellen</translation>
    </message>
    <message>
        <source>Create user &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation>Benutzer &lt;strong&gt;%1&lt;/strong&gt; erstellen.</translation>
    </message>
    <message>
        <source>Creating user %1.</source>
        <translation>Benutzer %1 wird erstellt.</translation>
    </message>
    <message>
        <source>Bad destination system path.</source>
        <translation>Ungültiger Pfad des Zielsystems.</translation>
    </message>
    <message>
        <source>rootMountPoint is %1</source>
        <translation>rootMountPoint ist %1</translation>
    </message>
    <message>
        <source>Cannot create sudoers file for writing.</source>
        <translation>Die sudoers-Datei kann nicht zum Schreiben angelegt werden.</translation>
    </message>
    <message>
        <source>The sudoers group name holds blanks or characters that sudoers reads as syntax.</source>
        <translation>Der Name der sudoers-Gruppe enthält Leerzeichen oder Zeichen, die sudoers als Syntax auswertet.</translation>
    </message>
    <message>
        <source>Sudoers dir is not writable.</source>
        <translation>Das sudoers-Verzeichnis ist nicht beschreibbar.</translation>
    </message>
    <message>
        <source>Cannot open groups file for reading.</source>
        <translation>Die Gruppendatei kann nicht zum Lesen geöffnet werden.</translation>
    </message>
    <message>
        <source>The target system has no directory /etc/sudoers.d.</source>
        <translation>Das Zielsystem hat kein Verzeichnis /etc/sudoers.d.</translation>
    </message>
    <message>
        <source>/etc/sudoers.d is not a directory of the target system.</source>
        <translation>/etc/sudoers.d ist kein Verzeichnis des Zielsystems.</translation>
    </message>
</context>
<context>
    <name>CreateVolumeGroupDialog</name>
    <message>
        <source>Create Volume Group</source>
        <translation>Volumengruppe erstellen</translation>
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
    <name>DeviceInfoWidget</name>
    <message>
        <source>This device has a &lt;strong&gt;%1&lt;/strong&gt; partition table.</source>
        <translation>Dieses Gerät hat eine &lt;strong&gt;%1&lt;/strong&gt;-Partitionstabelle.</translation>
    </message>
    <message>
        <source>This is a &lt;strong&gt;loop&lt;/strong&gt; device.&lt;br&gt;&lt;br&gt;It is a pseudo-device with no partition table that makes a file accessible as a block device. This kind of setup usually only contains a single filesystem.</source>
        <translation>Dies ist ein &lt;strong&gt;Loop&lt;/strong&gt;-Gerät.&lt;br&gt;&lt;br&gt;Es ist ein Pseudogerät ohne Partitionstabelle, das eine Datei als Blockgerät zugänglich macht. Eine solche Einrichtung enthält meist nur ein einziges Dateisystem.</translation>
    </message>
    <message>
        <source>This installer &lt;strong&gt;cannot detect a partition table&lt;/strong&gt; on the selected storage device.&lt;br&gt;&lt;br&gt;The device either has no partition table, or the partition table is corrupted or of an unknown type.&lt;br&gt;This installer can create a new partition table for you, either automatically, or through the manual partitioning page.</source>
        <translation>Dieses Installationsprogramm &lt;strong&gt;erkennt keine Partitionstabelle&lt;/strong&gt; auf dem ausgewählten Datenträger.&lt;br&gt;&lt;br&gt;Entweder hat der Datenträger keine Partitionstabelle, oder die Partitionstabelle ist beschädigt oder von unbekanntem Typ.&lt;br&gt;Dieses Installationsprogramm kann eine neue Partitionstabelle für Sie anlegen, entweder automatisch oder über die Seite zur manuellen Partitionierung.</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;This is the recommended partition table type for modern systems which start from an &lt;strong&gt;EFI&lt;/strong&gt; boot environment.</source>
        <translation>&lt;br&gt;&lt;br&gt;Dies ist der empfohlene Partitionstabellentyp für moderne Systeme, die aus einer &lt;strong&gt;EFI&lt;/strong&gt;-Boot-Umgebung starten.</translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;This partition table type is only advisable on older systems which start from a &lt;strong&gt;BIOS&lt;/strong&gt; boot environment. GPT is recommended in most other cases.&lt;br&gt;&lt;br&gt;&lt;strong&gt;Warning:&lt;/strong&gt; the MBR partition table is an obsolete MS-DOS era standard.&lt;br&gt;Only 4 &lt;em&gt;primary&lt;/em&gt; partitions may be created, and of those 4, one can be an &lt;em&gt;extended&lt;/em&gt; partition, which may in turn contain many &lt;em&gt;logical&lt;/em&gt; partitions.</source>
        <translation>&lt;br&gt;&lt;br&gt;Dieser Partitionstabellentyp ist nur für ältere Systeme ratsam, die aus einer &lt;strong&gt;BIOS&lt;/strong&gt;-Boot-Umgebung starten. In den meisten anderen Fällen wird GPT empfohlen.&lt;br&gt;&lt;br&gt;&lt;strong&gt;Warnung:&lt;/strong&gt; Die MBR-Partitionstabelle ist ein veralteter Standard aus der MS-DOS-Zeit.&lt;br&gt;Es können nur 4 &lt;em&gt;primäre&lt;/em&gt; Partitionen erstellt werden, und eine davon kann eine &lt;em&gt;erweiterte&lt;/em&gt; Partition sein, die wiederum viele &lt;em&gt;logische&lt;/em&gt; Partitionen enthalten kann.</translation>
    </message>
    <message>
        <source>The type of &lt;strong&gt;partition table&lt;/strong&gt; on the selected storage device.&lt;br&gt;&lt;br&gt;The only way to change the partition table type is to erase and recreate the partition table from scratch, which destroys all data on the storage device.&lt;br&gt;This installer will keep the current partition table unless you explicitly choose otherwise.&lt;br&gt;If unsure, on modern systems GPT is preferred.</source>
        <translation>Der Typ der &lt;strong&gt;Partitionstabelle&lt;/strong&gt; auf dem ausgewählten Datenträger.&lt;br&gt;&lt;br&gt;Der Typ der Partitionstabelle lässt sich nur ändern, indem die Partitionstabelle gelöscht und von Grund auf neu angelegt wird, wodurch alle Daten auf dem Datenträger verloren gehen.&lt;br&gt;Dieses Installationsprogramm behält die aktuelle Partitionstabelle bei, sofern Sie nicht ausdrücklich etwas anderes wählen.&lt;br&gt;Im Zweifel ist auf modernen Systemen GPT vorzuziehen.</translation>
    </message>
</context>
<context>
    <name>DeviceModel</name>
    <message>
        <source>%1 - %2 (%3)</source>
        <comment>disk name, size, device node</comment>
        <translation>%1 - %2 (%3)</translation>
    </message>
    <message>
        <source>%1 - (%2)</source>
        <comment>disk name, device node</comment>
        <translation>%1 - (%2)</translation>
    </message>
</context>
<context>
    <name>DracutLuksCfgJob</name>
    <message>
        <source>Write LUKS configuration for Dracut to %1</source>
        <translation>LUKS-Konfiguration für Dracut nach %1 schreiben</translation>
    </message>
    <message>
        <source>Skip writing LUKS configuration for Dracut: &quot;/&quot; partition is not encrypted</source>
        <translation>LUKS-Konfiguration für Dracut wird übersprungen: Die Partition „/“ ist nicht verschlüsselt</translation>
    </message>
    <message>
        <source>Failed to open %1</source>
        <translation>%1 konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The installation has no target root (rootMountPoint), so the dracut configuration has no place to go.</source>
        <translation>Die Installation hat kein Zielwurzelverzeichnis (rootMountPoint), daher gibt es keinen Ort für die Dracut-Konfiguration.</translation>
    </message>
    <message>
        <source>Failed to write %1</source>
        <translation>%1 konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>The encrypted swap partition&apos;s UUID %1 is not a valid UUID.</source>
        <translation>Die UUID %1 der verschlüsselten Swap-Partition ist keine gültige UUID.</translation>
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
    <name>EditExistingPartitionDialog</name>
    <message>
        <source>Edit Existing Partition</source>
        <translation>Vorhandene Partition bearbeiten</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Größe:</translation>
    </message>
    <message>
        <source> MiB</source>
        <translation> MiB</translation>
    </message>
    <message>
        <source>Content:</source>
        <translation>Inhalt:</translation>
    </message>
    <message>
        <source>&amp;Keep</source>
        <translation>&amp;Beibehalten</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Formatieren</translation>
    </message>
    <message>
        <source>Warning: Formatting the partition will erase all existing data.</source>
        <translation>Warnung: Beim Formatieren der Partition werden alle vorhandenen Daten gelöscht.</translation>
    </message>
    <message>
        <source>Fi&amp;le System:</source>
        <translation>Datei&amp;system:</translation>
    </message>
    <message>
        <source>&amp;Mount Point:</source>
        <translation>&amp;Einhängepunkt:</translation>
    </message>
    <message>
        <source>Flags:</source>
        <translation>Markierungen:</translation>
    </message>
    <message>
        <source>Mountpoint already in use. Please select another one.</source>
        <translation>Der Einhängepunkt wird bereits verwendet. Bitte wählen Sie einen anderen.</translation>
    </message>
    <message>
        <source>A mount point is an absolute path such as /home, without &quot;.&quot; or &quot;..&quot; parts and without doubled or trailing slashes.</source>
        <translation>Ein Einhängepunkt ist ein absoluter Pfad wie /home, ohne Bestandteile „.“ oder „..“ und ohne doppelte oder abschließende Schrägstriche.</translation>
    </message>
</context>
<context>
    <name>EncryptWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>En&amp;crypt system</source>
        <translation>System &amp;verschlüsseln</translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation>Passphrase</translation>
    </message>
    <message>
        <source>Confirm passphrase</source>
        <translation>Passphrase bestätigen</translation>
    </message>
    <message>
        <source>Please enter the same passphrase in both boxes.</source>
        <translation>Bitte geben Sie in beide Felder dieselbe Passphrase ein.</translation>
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
        <translation>Formular</translation>
    </message>
    <message>
        <source>&amp;Restart now</source>
        <translation>Jetzt &amp;neu starten</translation>
    </message>
    <message>
        <source>&lt;h1&gt;Setup Failed&lt;/h1&gt;&lt;br/&gt;%1 has not been set up on your computer.&lt;br/&gt;The error message was: %2.</source>
        <translation>&lt;h1&gt;Einrichtung fehlgeschlagen&lt;/h1&gt;&lt;br/&gt;%1 wurde nicht auf Ihrem Computer eingerichtet.&lt;br/&gt;Die Fehlermeldung lautete: %2.</translation>
    </message>
    <message>
        <source>&lt;h1&gt;Installation Failed&lt;/h1&gt;&lt;br/&gt;%1 has not been installed on your computer.&lt;br/&gt;The error message was: %2.</source>
        <translation>&lt;h1&gt;Installation fehlgeschlagen&lt;/h1&gt;&lt;br/&gt;%1 wurde nicht auf Ihrem Computer installiert.&lt;br/&gt;Die Fehlermeldung lautete: %2.</translation>
    </message>
    <message>
        <source>&lt;h1&gt;All done.&lt;/h1&gt;&lt;br/&gt;%1 has been set up on your computer.&lt;br/&gt;You may now start using your new system.</source>
        <translation>&lt;h1&gt;Alles erledigt.&lt;/h1&gt;&lt;br/&gt;%1 wurde auf Ihrem Computer eingerichtet.&lt;br/&gt;Sie können Ihr neues System jetzt verwenden.</translation>
    </message>
    <message>
        <source>&lt;h1&gt;All done.&lt;/h1&gt;&lt;br/&gt;%1 has been installed on your computer.&lt;br/&gt;You may now restart into your new system, or continue using the %2 Live environment.</source>
        <translation>&lt;h1&gt;Alles erledigt.&lt;/h1&gt;&lt;br/&gt;%1 wurde auf Ihrem Computer installiert.&lt;br/&gt;Sie können den Computer jetzt neu starten, um Ihr neues System zu verwenden, oder die Live-Umgebung von %2 weiter nutzen.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;When this box is checked, your system will restart immediately when you click on &lt;span style=&quot;font-style:italic;&quot;&gt;Done&lt;/span&gt; or close the setup program.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Wenn dieses Feld angekreuzt ist, startet Ihr System sofort neu, sobald Sie auf &lt;span style=&quot;font-style:italic;&quot;&gt;Fertig&lt;/span&gt; klicken oder das Einrichtungsprogramm schließen.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;When this box is checked, your system will restart immediately when you click on &lt;span style=&quot;font-style:italic;&quot;&gt;Done&lt;/span&gt; or close the installer.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Wenn dieses Feld angekreuzt ist, startet Ihr System sofort neu, sobald Sie auf &lt;span style=&quot;font-style:italic;&quot;&gt;Fertig&lt;/span&gt; klicken oder das Installationsprogramm schließen.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>FinishedViewStep</name>
    <message>
        <source>Finish</source>
        <translation>Abschluss</translation>
    </message>
    <message>
        <source>Setup Complete</source>
        <translation>Einrichtung abgeschlossen</translation>
    </message>
    <message>
        <source>Installation Complete</source>
        <translation>Installation abgeschlossen</translation>
    </message>
    <message>
        <source>The setup of %1 is complete.</source>
        <translation>Die Einrichtung von %1 ist abgeschlossen.</translation>
    </message>
    <message>
        <source>The installation of %1 is complete.</source>
        <translation>Die Installation von %1 ist abgeschlossen.</translation>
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
    <name>IDJob</name>
    <message>
        <source>OEM Batch Identifier</source>
        <translation>OEM-Chargenkennung</translation>
    </message>
    <message>
        <source>Could not create directories &lt;code&gt;%1&lt;/code&gt;.</source>
        <translation>Die Verzeichnisse &lt;code&gt;%1&lt;/code&gt; konnten nicht erstellt werden.</translation>
    </message>
    <message>
        <source>Could not open file &lt;code&gt;%1&lt;/code&gt;.</source>
        <translation>Die Datei &lt;code&gt;%1&lt;/code&gt; konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Could not write to file &lt;code&gt;%1&lt;/code&gt;.</source>
        <translation>In die Datei &lt;code&gt;%1&lt;/code&gt; konnte nicht geschrieben werden.</translation>
    </message>
</context>
<context>
    <name>InitcpioJob</name>
    <message>
        <source>Creating initramfs with mkinitcpio.</source>
        <translation>Initramfs wird mit mkinitcpio erstellt.</translation>
    </message>
</context>
<context>
    <name>InitramfsJob</name>
    <message>
        <source>Creating initramfs.</source>
        <translation>Initramfs wird erstellt.</translation>
    </message>
</context>
<context>
    <name>JobQueue</name>
    <message>
        <source>Stopping the installation…</source>
        <translation>Die Installation wird angehalten …</translation>
    </message>
</context>
<context>
    <name>KeyboardPage</name>
    <message>
        <source>Keyboard &amp;model:</source>
        <translation>Tastatur&amp;modell:</translation>
    </message>
    <message>
        <source>&amp;Layout:</source>
        <translation>&amp;Belegung:</translation>
    </message>
    <message>
        <source>&amp;Variant:</source>
        <translation>&amp;Variante:</translation>
    </message>
    <message>
        <source>Type here to test your keyboard</source>
        <translation>Tippen Sie hier, um Ihre Tastatur zu testen</translation>
    </message>
    <message>
        <source>Set keyboard model to %1.&lt;br/&gt;</source>
        <translation>Tastaturmodell auf %1 setzen.&lt;br/&gt;</translation>
    </message>
    <message>
        <source>Set keyboard layout to %1/%2.</source>
        <translation>Tastaturbelegung auf %1/%2 setzen.</translation>
    </message>
</context>
<context>
    <name>KeyboardViewStep</name>
    <message>
        <source>Keyboard</source>
        <translation>Tastatur</translation>
    </message>
</context>
<context>
    <name>LCLocaleDialog</name>
    <message>
        <source>System locale setting</source>
        <translation>Gebietsschema des Systems</translation>
    </message>
    <message>
        <source>The system locale setting affects the language and character set for some command line user interface elements.&lt;br/&gt;The current setting is &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation>Das Gebietsschema des Systems bestimmt Sprache und Zeichensatz einiger Elemente der Befehlszeilen-Oberfläche.&lt;br/&gt;Die aktuelle Einstellung ist &lt;strong&gt;%1&lt;/strong&gt;.</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>LicensePage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>I accept the terms and conditions above.</source>
        <translation>Ich akzeptiere die oben stehenden Bedingungen.</translation>
    </message>
    <message>
        <source>&lt;h1&gt;License Agreement&lt;/h1&gt;This setup procedure will install proprietary software that is subject to licensing terms.</source>
        <translation>&lt;h1&gt;Lizenzvereinbarung&lt;/h1&gt;Bei dieser Einrichtung wird proprietäre Software installiert, die Lizenzbedingungen unterliegt.</translation>
    </message>
    <message>
        <source>Please review the End User License Agreements (EULAs) above.&lt;br/&gt;If you do not agree with the terms, the setup procedure cannot continue.</source>
        <translation>Bitte lesen Sie die oben stehenden Endbenutzer-Lizenzvereinbarungen (EULAs).&lt;br/&gt;Wenn Sie den Bedingungen nicht zustimmen, kann die Einrichtung nicht fortgesetzt werden.</translation>
    </message>
    <message>
        <source>&lt;h1&gt;License Agreement&lt;/h1&gt;This setup procedure can install proprietary software that is subject to licensing terms in order to provide additional features and enhance the user experience.</source>
        <translation>&lt;h1&gt;Lizenzvereinbarung&lt;/h1&gt;Bei dieser Einrichtung kann proprietäre Software installiert werden, die Lizenzbedingungen unterliegt, um zusätzliche Funktionen bereitzustellen und die Benutzererfahrung zu verbessern.</translation>
    </message>
    <message>
        <source>Please review the End User License Agreements (EULAs) above.&lt;br/&gt;If you do not agree with the terms, proprietary software will not be installed, and open source alternatives will be used instead.</source>
        <translation>Bitte lesen Sie die oben stehenden Endbenutzer-Lizenzvereinbarungen (EULAs).&lt;br/&gt;Wenn Sie den Bedingungen nicht zustimmen, wird keine proprietäre Software installiert, und stattdessen werden quelloffene Alternativen verwendet.</translation>
    </message>
</context>
<context>
    <name>LicenseViewStep</name>
    <message>
        <source>License</source>
        <translation>Lizenz</translation>
    </message>
</context>
<context>
    <name>LicenseWidget</name>
    <message>
        <source>&lt;strong&gt;%1&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;by %2&lt;/font&gt;</source>
        <translation>&lt;strong&gt;%1&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;von %2&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;strong&gt;%1 driver&lt;/strong&gt;&lt;br/&gt;by %2</source>
        <translation>&lt;strong&gt;%1-Treiber&lt;/strong&gt;&lt;br/&gt;von %2</translation>
    </message>
    <message>
        <source>&lt;strong&gt;%1 graphics driver&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;by %2&lt;/font&gt;</source>
        <translation>&lt;strong&gt;%1-Grafiktreiber&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;von %2&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;strong&gt;%1 browser plugin&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;by %2&lt;/font&gt;</source>
        <translation>&lt;strong&gt;%1-Browser-Plugin&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;von %2&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;strong&gt;%1 codec&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;by %2&lt;/font&gt;</source>
        <translation>&lt;strong&gt;%1-Codec&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;von %2&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;strong&gt;%1 package&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;by %2&lt;/font&gt;</source>
        <translation>&lt;strong&gt;%1-Paket&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;von %2&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Shows the complete license text</source>
        <translation>Zeigt den vollständigen Lizenztext</translation>
    </message>
    <message>
        <source>Hide license text</source>
        <translation>Lizenztext ausblenden</translation>
    </message>
    <message>
        <source>Show license agreement</source>
        <translation>Lizenzvereinbarung anzeigen</translation>
    </message>
    <message>
        <source>Hide license agreement</source>
        <translation>Lizenzvereinbarung ausblenden</translation>
    </message>
    <message>
        <source>Opens the license agreement in a browser window.</source>
        <translation>Öffnet die Lizenzvereinbarung in einem Browserfenster.</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;View license agreement&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Lizenzvereinbarung ansehen&lt;/a&gt;</translation>
    </message>
</context>
<context>
    <name>LocalePage</name>
    <message>
        <source>Region:</source>
        <translation>Region:</translation>
    </message>
    <message>
        <source>Zone:</source>
        <translation>Zone:</translation>
    </message>
    <message>
        <source>C&amp;hange...</source>
        <translation>Än&amp;dern …</translation>
    </message>
    <message>
        <source>Ch&amp;ange...</source>
        <translation>Ände&amp;rn …</translation>
    </message>
    <message>
        <source>The system language will be set to %1.</source>
        <translation>Die Systemsprache wird auf %1 gesetzt.</translation>
    </message>
    <message>
        <source>The numbers and dates locale will be set to %1.</source>
        <translation>Das Format für Zahlen und Datum wird auf %1 gesetzt.</translation>
    </message>
    <message>
        <source>Set timezone to %1/%2.&lt;br/&gt;</source>
        <translation>Zeitzone auf %1/%2 setzen.&lt;br/&gt;</translation>
    </message>
</context>
<context>
    <name>LocaleViewStep</name>
    <message>
        <source>Loading location data...</source>
        <translation>Standortdaten werden geladen …</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Standort</translation>
    </message>
</context>
<context>
    <name>LuksBootKeyFileJob</name>
    <message>
        <source>Configuring LUKS key file.</source>
        <translation>LUKS-Schlüsseldatei wird eingerichtet.</translation>
    </message>
    <message>
        <source>No partitions are defined.</source>
        <translation>Es sind keine Partitionen festgelegt.</translation>
    </message>
    <message>
        <source>Encrypted rootfs setup error</source>
        <translation>Fehler bei der Einrichtung des verschlüsselten Wurzeldateisystems</translation>
    </message>
    <message>
        <source>Root partition %1 is LUKS but no passphrase has been set.</source>
        <translation>Die Wurzelpartition %1 ist mit LUKS verschlüsselt, aber es wurde keine Passphrase festgelegt.</translation>
    </message>
    <message>
        <source>Could not create LUKS key file for root partition %1.</source>
        <translation>Für die Wurzelpartition %1 konnte keine LUKS-Schlüsseldatei erstellt werden.</translation>
    </message>
    <message>
        <source>Could not configure LUKS key file on partition %1.</source>
        <translation>Die LUKS-Schlüsseldatei auf der Partition %1 konnte nicht eingerichtet werden.</translation>
    </message>
</context>
<context>
    <name>NetInstallPage</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Network Installation. (Disabled: Unable to fetch package lists, check your network connection)</source>
        <translation>Netzwerkinstallation. (Deaktiviert: Die Paketlisten konnten nicht abgerufen werden, bitte prüfen Sie Ihre Netzwerkverbindung)</translation>
    </message>
    <message>
        <source>Network Installation. (Disabled: Received invalid groups data)</source>
        <translation>Netzwerkinstallation. (Deaktiviert: Ungültige Gruppendaten empfangen)</translation>
    </message>
    <message>
        <source>Network Installation. (Disabled: Unable to read the package list file)</source>
        <translation>Netzwerkinstallation. (Deaktiviert: Die Datei mit der Paketliste konnte nicht gelesen werden)</translation>
    </message>
</context>
<context>
    <name>NetInstallViewStep</name>
    <message>
        <source>Package selection</source>
        <translation>Paketauswahl</translation>
    </message>
</context>
<context>
    <name>OEMPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;h1&gt;OEM Configuration&lt;/h1&gt;&lt;p&gt;Selvane will use OEM settings while configuring the target system.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;h1&gt;OEM-Konfiguration&lt;/h1&gt;&lt;p&gt;Selvane verwendet beim Einrichten des Zielsystems die OEM-Einstellungen.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Ba&amp;tch:</source>
        <translation>&amp;Charge:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Enter a batch-identifier here. This will be stored in the target system.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Geben Sie hier eine Chargenkennung ein. Sie wird im Zielsystem gespeichert.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>OEMViewStep</name>
    <message>
        <source>OEM Configuration</source>
        <translation>OEM-Konfiguration</translation>
    </message>
    <message>
        <source>Set the OEM Batch Identifier to &lt;code&gt;%1&lt;/code&gt;.</source>
        <translation>OEM-Chargenkennung auf &lt;code&gt;%1&lt;/code&gt; setzen.</translation>
    </message>
</context>
<context>
    <name>PWQ</name>
    <message>
        <source>Password is too short</source>
        <translation>Das Passwort ist zu kurz</translation>
    </message>
    <message>
        <source>Password is too long</source>
        <translation>Das Passwort ist zu lang</translation>
    </message>
    <message>
        <source>Password is too weak</source>
        <translation>Das Passwort ist zu schwach</translation>
    </message>
    <message>
        <source>Fatal failure</source>
        <translation>Schwerwiegender Fehler</translation>
    </message>
    <message>
        <source>Bad integer value of setting - %1</source>
        <translation>Ungültiger Ganzzahlwert der Einstellung – %1</translation>
    </message>
    <message>
        <source>Bad integer value</source>
        <translation>Ungültiger Ganzzahlwert</translation>
    </message>
    <message>
        <source>Opening the configuration file failed</source>
        <translation>Die Konfigurationsdatei konnte nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The configuration file is malformed</source>
        <translation>Die Konfigurationsdatei ist fehlerhaft</translation>
    </message>
    <message>
        <source>Unknown setting - %1</source>
        <translation>Unbekannte Einstellung – %1</translation>
    </message>
    <message>
        <source>Unknown setting</source>
        <translation>Unbekannte Einstellung</translation>
    </message>
    <message>
        <source>Setting %1 is not of integer type</source>
        <translation>Die Einstellung %1 ist keine Ganzzahl</translation>
    </message>
    <message>
        <source>Setting is not of integer type</source>
        <translation>Die Einstellung ist keine Ganzzahl</translation>
    </message>
    <message>
        <source>Setting %1 is not of string type</source>
        <translation>Die Einstellung %1 ist keine Zeichenkette</translation>
    </message>
    <message>
        <source>Setting is not of string type</source>
        <translation>Die Einstellung ist keine Zeichenkette</translation>
    </message>
    <message>
        <source>Memory allocation error when setting &apos;%1&apos;</source>
        <translation>Fehler bei der Speicherzuweisung beim Setzen von „%1“</translation>
    </message>
    <message>
        <source>Memory allocation error</source>
        <translation>Fehler bei der Speicherzuweisung</translation>
    </message>
    <message>
        <source>The password is too similar to the old one</source>
        <translation>Das Passwort ist dem alten zu ähnlich</translation>
    </message>
    <message>
        <source>The password contains less than %1 digits</source>
        <translation>Das Passwort enthält weniger als %1 Ziffern</translation>
    </message>
    <message>
        <source>The password contains too few digits</source>
        <translation>Das Passwort enthält zu wenige Ziffern</translation>
    </message>
    <message>
        <source>The password contains less than %1 uppercase letters</source>
        <translation>Das Passwort enthält weniger als %1 Großbuchstaben</translation>
    </message>
    <message>
        <source>The password contains too few uppercase letters</source>
        <translation>Das Passwort enthält zu wenige Großbuchstaben</translation>
    </message>
    <message>
        <source>The password contains less than %1 lowercase letters</source>
        <translation>Das Passwort enthält weniger als %1 Kleinbuchstaben</translation>
    </message>
    <message>
        <source>The password contains too few lowercase letters</source>
        <translation>Das Passwort enthält zu wenige Kleinbuchstaben</translation>
    </message>
    <message>
        <source>The password contains less than %1 non-alphanumeric characters</source>
        <translation>Das Passwort enthält weniger als %1 Sonderzeichen</translation>
    </message>
    <message>
        <source>The password contains too few non-alphanumeric characters</source>
        <translation>Das Passwort enthält zu wenige Sonderzeichen</translation>
    </message>
    <message>
        <source>The password is shorter than %1 characters</source>
        <translation>Das Passwort ist kürzer als %1 Zeichen</translation>
    </message>
    <message>
        <source>The password is too short</source>
        <translation>Das Passwort ist zu kurz</translation>
    </message>
    <message>
        <source>The password is a palindrome</source>
        <translation>Das Passwort ist ein Palindrom</translation>
    </message>
    <message>
        <source>The password differs with case changes only</source>
        <translation>Das Passwort unterscheidet sich nur in der Groß- und Kleinschreibung</translation>
    </message>
    <message>
        <source>The password is just rotated old one</source>
        <translation>Das Passwort ist nur eine rotierte Form des alten</translation>
    </message>
    <message>
        <source>The password contains less than %1 character classes</source>
        <translation>Das Passwort enthält weniger als %1 Zeichenklassen</translation>
    </message>
    <message>
        <source>The password does not contain enough character classes</source>
        <translation>Das Passwort enthält nicht genug Zeichenklassen</translation>
    </message>
    <message>
        <source>The password contains more than %1 same characters consecutively</source>
        <translation>Das Passwort enthält mehr als %1 gleiche Zeichen hintereinander</translation>
    </message>
    <message>
        <source>The password contains too many same characters consecutively</source>
        <translation>Das Passwort enthält zu viele gleiche Zeichen hintereinander</translation>
    </message>
    <message>
        <source>No password supplied</source>
        <translation>Es wurde kein Passwort angegeben</translation>
    </message>
    <message>
        <source>The password is the same as the old one</source>
        <translation>Das Passwort ist dasselbe wie das alte</translation>
    </message>
    <message>
        <source>The password fails the dictionary check - %1</source>
        <translation>Das Passwort besteht die Wörterbuchprüfung nicht – %1</translation>
    </message>
    <message>
        <source>The password fails the dictionary check</source>
        <translation>Das Passwort besteht die Wörterbuchprüfung nicht</translation>
    </message>
    <message>
        <source>Cannot obtain random numbers from the RNG device</source>
        <translation>Vom Zufallszahlengerät können keine Zufallszahlen bezogen werden</translation>
    </message>
    <message>
        <source>Password generation failed - required entropy too low for settings</source>
        <translation>Das Erzeugen des Passworts ist fehlgeschlagen – die verfügbare Entropie ist für die Einstellungen zu gering</translation>
    </message>
    <message>
        <source>The password contains the user name in some form</source>
        <translation>Das Passwort enthält in irgendeiner Form den Benutzernamen</translation>
    </message>
    <message>
        <source>The password contains words from the real name of the user in some form</source>
        <translation>Das Passwort enthält in irgendeiner Form Wörter aus dem vollständigen Namen des Benutzers</translation>
    </message>
    <message>
        <source>The password contains more than %1 characters of the same class consecutively</source>
        <translation>Das Passwort enthält mehr als %1 Zeichen derselben Klasse hintereinander</translation>
    </message>
    <message>
        <source>The password contains too many characters of the same class consecutively</source>
        <translation>Das Passwort enthält zu viele Zeichen derselben Klasse hintereinander</translation>
    </message>
    <message>
        <source>The password contains forbidden words in some form</source>
        <translation>Das Passwort enthält in irgendeiner Form verbotene Wörter</translation>
    </message>
    <message>
        <source>The password contains monotonic sequence longer than %1 characters</source>
        <translation>Das Passwort enthält eine monotone Zeichenfolge, die länger als %1 Zeichen ist</translation>
    </message>
    <message>
        <source>The password contains too long of a monotonic character sequence</source>
        <translation>Das Passwort enthält eine zu lange monotone Zeichenfolge</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>Page_UserSetup</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>What is your name?</source>
        <translation>Wie heißen Sie?</translation>
    </message>
    <message>
        <source>What name do you want to use to log in?</source>
        <translation>Mit welchem Namen möchten Sie sich anmelden?</translation>
    </message>
    <message>
        <source>&lt;Username extra label 2 text&gt;</source>
        <translation>&lt;Username extra label 2 text&gt;</translation>
    </message>
    <message>
        <source>What is the name of this computer?</source>
        <translation>Wie heißt dieser Computer?</translation>
    </message>
    <message>
        <source>&lt;small&gt;This name will be used if you make the computer visible to others on a network.&lt;/small&gt;</source>
        <translation>&lt;small&gt;Dieser Name wird verwendet, wenn Sie den Computer in einem Netzwerk für andere sichtbar machen.&lt;/small&gt;</translation>
    </message>
    <message>
        <source>Choose a password to keep your account safe.</source>
        <translation>Wählen Sie ein Passwort, um Ihr Konto zu schützen.</translation>
    </message>
    <message>
        <source>&lt;small&gt;Enter the same password twice, so that it can be checked for typing errors. A good password will contain a mixture of letters, numbers and punctuation, should be at least eight characters long, and should be changed at regular intervals.&lt;/small&gt;</source>
        <translation>&lt;small&gt;Geben Sie dasselbe Passwort zweimal ein, damit es auf Tippfehler geprüft werden kann. Ein gutes Passwort enthält eine Mischung aus Buchstaben, Ziffern und Satzzeichen, ist mindestens acht Zeichen lang und sollte regelmäßig geändert werden.&lt;/small&gt;</translation>
    </message>
    <message>
        <source>Log in automatically without asking for the password.</source>
        <translation>Automatisch anmelden, ohne nach dem Passwort zu fragen.</translation>
    </message>
    <message>
        <source>Use the same password for the administrator account.</source>
        <translation>Dasselbe Passwort für das Administratorkonto verwenden.</translation>
    </message>
    <message>
        <source>Choose a password for the administrator account.</source>
        <translation>Wählen Sie ein Passwort für das Administratorkonto.</translation>
    </message>
    <message>
        <source>&lt;small&gt;Enter the same password twice, so that it can be checked for typing errors.&lt;/small&gt;</source>
        <translation>&lt;small&gt;Geben Sie dasselbe Passwort zweimal ein, damit es auf Tippfehler geprüft werden kann.&lt;/small&gt;</translation>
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
    <message>
        <source>The partitioning library (kpmcore) does not pass on what its commands print. The last command it ran, the one that failed if a command failed:</source>
        <translation>Die Partitionierungsbibliothek (kpmcore) gibt die Ausgaben ihrer Befehle nicht weiter. Der zuletzt ausgeführte Befehl, bei einem Fehlschlag der fehlgeschlagene:</translation>
    </message>
</context>
<context>
    <name>PartitionLabelsView</name>
    <message>
        <source>Root</source>
        <translation>Root</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Boot</source>
        <translation>Boot</translation>
    </message>
    <message>
        <source>EFI system</source>
        <translation>EFI-System</translation>
    </message>
    <message>
        <source>Swap</source>
        <translation>Swap</translation>
    </message>
    <message>
        <source>New partition for %1</source>
        <translation>Neue Partition für %1</translation>
    </message>
    <message>
        <source>New partition</source>
        <translation>Neue Partition</translation>
    </message>
    <message>
        <source>%1  %2</source>
        <comment>size, file system</comment>
        <translation>%1  %2</translation>
    </message>
</context>
<context>
    <name>PartitionModel</name>
    <message>
        <source>Free Space</source>
        <translation>Freier Speicherplatz</translation>
    </message>
    <message>
        <source>New partition</source>
        <translation>Neue Partition</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>File System</source>
        <translation>Dateisystem</translation>
    </message>
    <message>
        <source>Mount Point</source>
        <translation>Einhängepunkt</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
</context>
<context>
    <name>PartitionPage</name>
    <message>
        <source>Storage de&amp;vice:</source>
        <translation>&amp;Datenträger:</translation>
    </message>
    <message>
        <source>&amp;Revert All Changes</source>
        <translation>Alle Änderungen &amp;rückgängig machen</translation>
    </message>
    <message>
        <source>New Partition &amp;Table</source>
        <translation>Neue Partitions&amp;tabelle</translation>
    </message>
    <message>
        <source>Cre&amp;ate</source>
        <translation>&amp;Erstellen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>New Volume Group</source>
        <translation>Neue Volumengruppe</translation>
    </message>
    <message>
        <source>Resize Volume Group</source>
        <translation>Volumengruppe in der Größe ändern</translation>
    </message>
    <message>
        <source>Remove Volume Group</source>
        <translation>Volumengruppe entfernen</translation>
    </message>
    <message>
        <source>New Partition Table</source>
        <translation>Neue Partitionstabelle</translation>
    </message>
    <message>
        <source>A new partition table on %1 deletes everything on that storage device.</source>
        <translation>Eine neue Partitionstabelle auf %1 löscht alles auf diesem Datenträger.</translation>
    </message>
    <message>
        <source>What kind of partition table do you want to create on %1?&lt;br/&gt;&lt;font color=&quot;red&quot;&gt;Warning: &lt;/font&gt;everything on the storage device will be deleted.</source>
        <translation>Welche Art von Partitionstabelle möchten Sie auf %1 erstellen?&lt;br/&gt;&lt;font color=&quot;red&quot;&gt;Warnung: &lt;/font&gt;Alles auf dem Datenträger wird gelöscht.</translation>
    </message>
    <message>
        <source>GUID Partition Table (GPT)</source>
        <translation>GUID-Partitionstabelle (GPT)</translation>
    </message>
    <message>
        <source>Master Boot Record (MBR)</source>
        <translation>Master Boot Record (MBR)</translation>
    </message>
    <message>
        <source>Install boot &amp;loader on:</source>
        <translation>Bootloader i&amp;nstallieren auf:</translation>
    </message>
    <message>
        <source>Partition in use</source>
        <translation>Partition wird verwendet</translation>
    </message>
    <message>
        <source>%1 is a physical volume of the volume group %2, which is still to be created or resized. It cannot be changed or deleted while that is queued.&lt;br/&gt;&lt;br/&gt;To change it, revert all changes and start again.</source>
        <translation>%1 ist ein physisches Volume der Volume-Gruppe %2, die noch erstellt oder in der Größe geändert werden soll. Solange das vorgemerkt ist, kann es weder geändert noch gelöscht werden.&lt;br/&gt;&lt;br/&gt;Um es zu ändern, machen Sie alle Änderungen rückgängig und beginnen Sie neu.</translation>
    </message>
    <message>
        <source>The partition</source>
        <translation>Die Partition</translation>
    </message>
</context>
<context>
    <name>PartitionViewStep</name>
    <message>
        <source>Install %1 &lt;strong&gt;alongside&lt;/strong&gt; another operating system.</source>
        <translation>%1 &lt;strong&gt;neben&lt;/strong&gt; einem anderen Betriebssystem installieren.</translation>
    </message>
    <message>
        <source>&lt;strong&gt;Erase&lt;/strong&gt; disk and install %1.</source>
        <translation>Datenträger &lt;strong&gt;löschen&lt;/strong&gt; und %1 installieren.</translation>
    </message>
    <message>
        <source>&lt;strong&gt;Replace&lt;/strong&gt; a partition with %1.</source>
        <translation>Eine Partition durch %1 &lt;strong&gt;ersetzen&lt;/strong&gt;.</translation>
    </message>
    <message>
        <source>&lt;strong&gt;Manual&lt;/strong&gt; partitioning.</source>
        <translation>&lt;strong&gt;Manuelle&lt;/strong&gt; Partitionierung.</translation>
    </message>
    <message>
        <source>Install %1 &lt;strong&gt;alongside&lt;/strong&gt; another operating system on disk &lt;strong&gt;%2&lt;/strong&gt; (%3).</source>
        <translation>%1 &lt;strong&gt;neben&lt;/strong&gt; einem anderen Betriebssystem auf dem Datenträger &lt;strong&gt;%2&lt;/strong&gt; (%3) installieren.</translation>
    </message>
    <message>
        <source>&lt;strong&gt;Erase&lt;/strong&gt; disk &lt;strong&gt;%2&lt;/strong&gt; (%3) and install %1.</source>
        <translation>Datenträger &lt;strong&gt;%2&lt;/strong&gt; (%3) &lt;strong&gt;löschen&lt;/strong&gt; und %1 installieren.</translation>
    </message>
    <message>
        <source>&lt;strong&gt;Replace&lt;/strong&gt; a partition on disk &lt;strong&gt;%2&lt;/strong&gt; (%3) with %1.</source>
        <translation>Eine Partition auf dem Datenträger &lt;strong&gt;%2&lt;/strong&gt; (%3) durch %1 &lt;strong&gt;ersetzen&lt;/strong&gt;.</translation>
    </message>
    <message>
        <source>&lt;strong&gt;Manual&lt;/strong&gt; partitioning on disk &lt;strong&gt;%1&lt;/strong&gt; (%2).</source>
        <translation>&lt;strong&gt;Manuelle&lt;/strong&gt; Partitionierung auf dem Datenträger &lt;strong&gt;%1&lt;/strong&gt; (%2).</translation>
    </message>
    <message>
        <source>Disk &lt;strong&gt;%1&lt;/strong&gt; (%2)</source>
        <translation>Datenträger &lt;strong&gt;%1&lt;/strong&gt; (%2)</translation>
    </message>
    <message>
        <source>Current:</source>
        <translation>Aktuell:</translation>
    </message>
    <message>
        <source>After:</source>
        <translation>Danach:</translation>
    </message>
    <message>
        <source>Gathering system information...</source>
        <translation>Systeminformationen werden gesammelt …</translation>
    </message>
    <message>
        <source>Partitions</source>
        <translation>Partitionen</translation>
    </message>
    <message>
        <source>No EFI system partition configured</source>
        <translation>Keine EFI-Systempartition eingerichtet</translation>
    </message>
    <message>
        <source>An EFI system partition is necessary to start %1.&lt;br/&gt;&lt;br/&gt;To configure an EFI system partition, go back and select or create a FAT32 filesystem with the &lt;strong&gt;esp&lt;/strong&gt; flag enabled and mount point &lt;strong&gt;%2&lt;/strong&gt;.&lt;br/&gt;&lt;br/&gt;You can continue without setting up an EFI system partition but your system may fail to start.</source>
        <translation>Zum Starten von %1 ist eine EFI-Systempartition notwendig.&lt;br/&gt;&lt;br/&gt;Um eine EFI-Systempartition einzurichten, gehen Sie zurück und wählen oder erstellen Sie ein FAT32-Dateisystem mit gesetzter Markierung &lt;strong&gt;esp&lt;/strong&gt; und dem Einhängepunkt &lt;strong&gt;%2&lt;/strong&gt;.&lt;br/&gt;&lt;br/&gt;Sie können ohne EFI-Systempartition fortfahren, aber Ihr System startet dann möglicherweise nicht.</translation>
    </message>
    <message>
        <source>EFI system partition flag not set</source>
        <translation>Markierung der EFI-Systempartition nicht gesetzt</translation>
    </message>
    <message>
        <source>An EFI system partition is necessary to start %1.&lt;br/&gt;&lt;br/&gt;A partition was configured with mount point &lt;strong&gt;%2&lt;/strong&gt; but its &lt;strong&gt;esp&lt;/strong&gt; flag is not set.&lt;br/&gt;To set the flag, go back and edit the partition.&lt;br/&gt;&lt;br/&gt;You can continue without setting the flag but your system may fail to start.</source>
        <translation>Zum Starten von %1 ist eine EFI-Systempartition notwendig.&lt;br/&gt;&lt;br/&gt;Eine Partition mit dem Einhängepunkt &lt;strong&gt;%2&lt;/strong&gt; wurde eingerichtet, aber ihre Markierung &lt;strong&gt;esp&lt;/strong&gt; ist nicht gesetzt.&lt;br/&gt;Um die Markierung zu setzen, gehen Sie zurück und bearbeiten Sie die Partition.&lt;br/&gt;&lt;br/&gt;Sie können ohne die Markierung fortfahren, aber Ihr System startet dann möglicherweise nicht.</translation>
    </message>
    <message>
        <source>Boot partition not encrypted</source>
        <translation>Boot-Partition nicht verschlüsselt</translation>
    </message>
    <message>
        <source>A separate boot partition was set up together with an encrypted root partition, but the boot partition is not encrypted.&lt;br/&gt;&lt;br/&gt;There are security concerns with this kind of setup, because important system files are kept on an unencrypted partition.&lt;br/&gt;You may continue if you wish, but filesystem unlocking will happen later during system startup.&lt;br/&gt;To encrypt the boot partition, go back and recreate it, selecting &lt;strong&gt;Encrypt&lt;/strong&gt; in the partition creation window.</source>
        <translation>Neben einer verschlüsselten Wurzelpartition wurde eine separate Boot-Partition eingerichtet, die Boot-Partition ist jedoch nicht verschlüsselt.&lt;br/&gt;&lt;br/&gt;Eine solche Einrichtung ist bedenklich, weil wichtige Systemdateien auf einer unverschlüsselten Partition liegen.&lt;br/&gt;Sie können fortfahren, wenn Sie möchten, aber das Entsperren des Dateisystems erfolgt dann erst später beim Systemstart.&lt;br/&gt;Um die Boot-Partition zu verschlüsseln, gehen Sie zurück und erstellen Sie sie neu, wobei Sie im Fenster zum Erstellen der Partition &lt;strong&gt;Verschlüsseln&lt;/strong&gt; wählen.</translation>
    </message>
    <message>
        <source>has at least one disk device available.</source>
        <translation>mindestens einen Datenträger zur Verfügung hat.</translation>
    </message>
    <message>
        <source>There are no partitons to install on.</source>
        <translation>Es gibt keine Partitionen, auf denen installiert werden kann.</translation>
    </message>
</context>
<context>
    <name>PlanNotice</name>
    <message>
        <source>The configured partition for &lt;strong&gt;%1&lt;/strong&gt; cannot be used and is left out.</source>
        <translation>Die eingestellte Partition für &lt;strong&gt;%1&lt;/strong&gt; kann nicht verwendet werden und entfällt.</translation>
    </message>
    <message>
        <source>The configured partition for &lt;strong&gt;%1&lt;/strong&gt; (size %2) cannot be used and is left out.</source>
        <translation>Die eingestellte Partition für &lt;strong&gt;%1&lt;/strong&gt; (Größe %2) kann nicht verwendet werden und entfällt.</translation>
    </message>
    <message>
        <source>There is no room left for the partition for &lt;strong&gt;%1&lt;/strong&gt;; it is left out.</source>
        <translation>Für die Partition für &lt;strong&gt;%1&lt;/strong&gt; ist kein Platz mehr; sie entfällt.</translation>
    </message>
    <message>
        <source>The partition for &lt;strong&gt;%1&lt;/strong&gt; gets only %2 MiB of the %3 MiB configured.</source>
        <translation>Die Partition für &lt;strong&gt;%1&lt;/strong&gt; erhält nur %2 MiB der eingestellten %3 MiB.</translation>
    </message>
    <message>
        <source>The disk is too small for a swap partition that allows hibernation (%1 MiB): no swap partition will be created, and the installed system cannot hibernate.</source>
        <translation>Der Datenträger ist zu klein für eine Swap-Partition, die den Ruhezustand erlaubt (%1 MiB): Es wird keine Swap-Partition erstellt, und das installierte System kann nicht in den Ruhezustand wechseln.</translation>
    </message>
</context>
<context>
    <name>PreserveFiles</name>
    <message>
        <source>Saving files for later ...</source>
        <translation>Dateien werden für später gesichert …</translation>
    </message>
    <message>
        <source>No files configured to save for later.</source>
        <translation>Es sind keine Dateien zum Sichern für später eingerichtet.</translation>
    </message>
    <message>
        <source>No files could be saved for later.</source>
        <translation>Es konnten keine Dateien für später gesichert werden.</translation>
    </message>
    <message>
        <source>The installation has no target root (rootMountPoint), so there is nowhere to save the files to.</source>
        <translation>Die Installation hat kein Zielwurzelverzeichnis (rootMountPoint), daher gibt es keinen Ort, an dem die Dateien gesichert werden können.</translation>
    </message>
    <message>
        <source>Not all of the configured files could be preserved.</source>
        <translation>Nicht alle eingerichteten Dateien konnten gesichert werden.</translation>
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
    <message>
        <source>External command was stopped.</source>
        <translation>Externer Befehl wurde angehalten.</translation>
    </message>
    <message>
        <source>Command &lt;i&gt;%1&lt;/i&gt; was stopped: the installation was cancelled.</source>
        <translation>Befehl &lt;i&gt;%1&lt;/i&gt; wurde angehalten: Die Installation wurde abgebrochen.</translation>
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
    <message>
        <source>Default Keyboard Model</source>
        <translation>Standard-Tastaturmodell</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>(no mount point)</source>
        <translation>(kein Einhängepunkt)</translation>
    </message>
    <message>
        <source>Unpartitioned space or unknown partition table</source>
        <translation>Nicht partitionierter Bereich oder unbekannte Partitionstabelle</translation>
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
    <name>ReplaceWidget</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Select where to install %1.&lt;br/&gt;&lt;font color=&quot;red&quot;&gt;Warning: &lt;/font&gt;this will delete all files on the selected partition.</source>
        <translation>Wählen Sie aus, wo %1 installiert werden soll.&lt;br/&gt;&lt;font color=&quot;red&quot;&gt;Warnung: &lt;/font&gt;Dabei werden alle Dateien auf der ausgewählten Partition gelöscht.</translation>
    </message>
    <message>
        <source>The selected item does not appear to be a valid partition.</source>
        <translation>Das ausgewählte Element scheint keine gültige Partition zu sein.</translation>
    </message>
    <message>
        <source>%1 cannot be installed on empty space. Please select an existing partition.</source>
        <translation>%1 kann nicht in freiem Speicherplatz installiert werden. Bitte wählen Sie eine vorhandene Partition aus.</translation>
    </message>
    <message>
        <source>%1 cannot be installed on an extended partition. Please select an existing primary or logical partition.</source>
        <translation>%1 kann nicht auf einer erweiterten Partition installiert werden. Bitte wählen Sie eine vorhandene primäre oder logische Partition aus.</translation>
    </message>
    <message>
        <source>%1 cannot be installed on this partition.</source>
        <translation>%1 kann nicht auf dieser Partition installiert werden.</translation>
    </message>
    <message>
        <source>Data partition (%1)</source>
        <translation>Datenpartition (%1)</translation>
    </message>
    <message>
        <source>Unknown system partition (%1)</source>
        <translation>Unbekannte Systempartition (%1)</translation>
    </message>
    <message>
        <source>%1 system partition (%2)</source>
        <translation>%1-Systempartition (%2)</translation>
    </message>
    <message>
        <source>&lt;strong&gt;%4&lt;/strong&gt;&lt;br/&gt;&lt;br/&gt;The partition %1 is too small for %2. Please select a partition with capacity at least %3 GiB.</source>
        <translation>&lt;strong&gt;%4&lt;/strong&gt;&lt;br/&gt;&lt;br/&gt;Die Partition %1 ist zu klein für %2. Bitte wählen Sie eine Partition mit mindestens %3 GiB Kapazität aus.</translation>
    </message>
    <message>
        <source>&lt;strong&gt;%3&lt;/strong&gt;&lt;br/&gt;&lt;br/&gt;%1 will be installed on %2.&lt;br/&gt;&lt;font color=&quot;red&quot;&gt;Warning: &lt;/font&gt;all data on partition %2 will be lost.</source>
        <translation>&lt;strong&gt;%3&lt;/strong&gt;&lt;br/&gt;&lt;br/&gt;%1 wird auf %2 installiert.&lt;br/&gt;&lt;font color=&quot;red&quot;&gt;Warnung: &lt;/font&gt;Alle Daten auf der Partition %2 gehen verloren.</translation>
    </message>
    <message>
        <source>&lt;strong&gt;%2&lt;/strong&gt;&lt;br/&gt;&lt;br/&gt;An EFI system partition cannot be found anywhere on this system. Please go back and use manual partitioning to set up %1.</source>
        <translation>&lt;strong&gt;%2&lt;/strong&gt;&lt;br/&gt;&lt;br/&gt;Auf diesem System wurde keine EFI-Systempartition gefunden. Bitte gehen Sie zurück und richten Sie %1 mit der manuellen Partitionierung ein.</translation>
    </message>
    <message>
        <source>The EFI system partition at %1 will be used for starting %2.</source>
        <translation>Die EFI-Systempartition auf %1 wird zum Starten von %2 verwendet.</translation>
    </message>
    <message>
        <source>EFI system partition:</source>
        <translation>EFI-Systempartition:</translation>
    </message>
</context>
<context>
    <name>ResizeFSJob</name>
    <message>
        <source>Resize Filesystem Job</source>
        <translation>Auftrag zur Größenänderung des Dateisystems</translation>
    </message>
    <message>
        <source>Invalid configuration</source>
        <translation>Ungültige Konfiguration</translation>
    </message>
    <message>
        <source>The file-system resize job has an invalid configuration and will not run.</source>
        <translation>Der Auftrag zur Größenänderung des Dateisystems ist ungültig konfiguriert und wird nicht ausgeführt.</translation>
    </message>
    <message>
        <source>KPMCore not Available</source>
        <translation>KPMCore nicht verfügbar</translation>
    </message>
    <message>
        <source>Selvane cannot start KPMCore for the file-system resize job.</source>
        <translation>Selvane kann KPMCore für den Auftrag zur Größenänderung des Dateisystems nicht starten.</translation>
    </message>
    <message>
        <source>Resize Failed</source>
        <translation>Größenänderung fehlgeschlagen</translation>
    </message>
    <message>
        <source>The filesystem %1 could not be found in this system, and cannot be resized.</source>
        <translation>Das Dateisystem %1 wurde auf diesem System nicht gefunden, seine Größe kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>The device %1 could not be found in this system, and cannot be resized.</source>
        <translation>Das Gerät %1 wurde auf diesem System nicht gefunden, seine Größe kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>The installer may not change device %1.</source>
        <translation>Das Installationsprogramm darf das Gerät %1 nicht verändern.</translation>
    </message>
    <message>
        <source>The filesystem %1 cannot be resized.</source>
        <translation>Die Größe des Dateisystems %1 kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>The device %1 cannot be resized.</source>
        <translation>Die Größe des Geräts %1 kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>The filesystem %1 must be resized, but cannot.</source>
        <translation>Die Größe des Dateisystems %1 muss geändert werden, das ist aber nicht möglich.</translation>
    </message>
    <message>
        <source>The device %1 must be resized, but cannot</source>
        <translation>Die Größe des Geräts %1 muss geändert werden, das ist aber nicht möglich</translation>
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
    <name>ResizeVolumeGroupDialog</name>
    <message>
        <source>Resize Volume Group</source>
        <translation>Volumengruppe in der Größe ändern</translation>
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
        <translation>Debug-Informationen</translation>
    </message>
    <message>
        <source>Global storage</source>
        <translation>Globaler Speicher</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>There is no log file.</source>
        <translation>Es gibt keine Protokolldatei.</translation>
    </message>
    <message>
        <source>Log file: %1</source>
        <translation>Protokolldatei: %1</translation>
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
    <message>
        <source>Stopping setup…</source>
        <translation>Die Einrichtung wird angehalten …</translation>
    </message>
    <message>
        <source>Stopping installation…</source>
        <translation>Die Installation wird angehalten …</translation>
    </message>
    <message>
        <source>Only the last part is shown here; the whole text is in the installer&apos;s log.</source>
        <translation>Hier wird nur der letzte Teil angezeigt; der vollständige Text steht im Protokoll des Installationsprogramms.</translation>
    </message>
    <message>
        <source>Only the last part is shown here; the whole text is in the log file %1.</source>
        <translation>Hier wird nur der letzte Teil angezeigt; der vollständige Text steht in der Protokolldatei %1.</translation>
    </message>
</context>
<context>
    <name>SelvaneWindow</name>
    <message>
        <source>%1 Setup Program</source>
        <translation>Einrichtungsprogramm für %1</translation>
    </message>
    <message>
        <source>%1 Installer</source>
        <translation>Installationsprogramm für %1</translation>
    </message>
    <message>
        <source>Show debug information</source>
        <translation>Debug-Info anzeigen</translation>
    </message>
</context>
<context>
    <name>SetHostNameJob</name>
    <message>
        <source>Set hostname %1</source>
        <translation>Rechnername %1 festlegen</translation>
    </message>
    <message>
        <source>Set hostname &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation>Rechnername &lt;strong&gt;%1&lt;/strong&gt; festlegen.</translation>
    </message>
    <message>
        <source>Setting hostname %1.</source>
        <translation>Rechnername %1 wird festgelegt.</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Interner Fehler</translation>
    </message>
    <message>
        <source>Cannot write hostname to target system</source>
        <translation>Der Rechnername kann nicht in das Zielsystem geschrieben werden</translation>
    </message>
</context>
<context>
    <name>SetKeyboardLayoutJob</name>
    <message>
        <source>Set keyboard model to %1, layout to %2-%3</source>
        <translation>Tastaturmodell auf %1 und Belegung auf %2-%3 setzen</translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation>Interner Fehler</translation>
    </message>
    <message>
        <source>No root mount point is set.</source>
        <translation>Es ist kein Einhängepunkt für die Wurzel festgelegt.</translation>
    </message>
    <message>
        <source>Failed to write keyboard configuration for X11.</source>
        <translation>Die Tastaturkonfiguration für X11 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Failed to write to %1</source>
        <translation>In %1 konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Failed to write keyboard configuration for the virtual console.</source>
        <translation>Die Tastaturkonfiguration für die virtuelle Konsole konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Failed to write keyboard configuration to existing /etc/default directory.</source>
        <translation>Die Tastaturkonfiguration konnte nicht in das vorhandene Verzeichnis /etc/default geschrieben werden.</translation>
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
    <name>SetPasswordJob</name>
    <message>
        <source>Set password for user %1</source>
        <translation>Passwort für Benutzer %1 festlegen</translation>
    </message>
    <message>
        <source>Setting password for user %1.</source>
        <translation>Passwort für Benutzer %1 wird festgelegt.</translation>
    </message>
    <message>
        <source>Bad destination system path.</source>
        <translation>Ungültiger Pfad des Zielsystems.</translation>
    </message>
    <message>
        <source>rootMountPoint is %1</source>
        <translation>rootMountPoint ist %1</translation>
    </message>
    <message>
        <source>Cannot disable root account.</source>
        <translation>Das root-Konto kann nicht deaktiviert werden.</translation>
    </message>
    <message>
        <source>passwd terminated with error code %1.</source>
        <translation>passwd wurde mit dem Fehlercode %1 beendet.</translation>
    </message>
    <message>
        <source>Cannot set password for user %1.</source>
        <translation>Das Passwort für Benutzer %1 kann nicht festgelegt werden.</translation>
    </message>
    <message>
        <source>The password could not be encrypted.</source>
        <translation>Das Passwort konnte nicht verschlüsselt werden.</translation>
    </message>
    <message>
        <source>The user name is not valid.</source>
        <translation>Der Benutzername ist ungültig.</translation>
    </message>
    <message>
        <source>chpasswd terminated with error code %1.</source>
        <translation>chpasswd wurde mit dem Fehlercode %1 beendet.</translation>
    </message>
    <message>
        <source>usermod terminated with error code %1.</source>
        <translation>usermod wurde mit dem Fehlercode %1 beendet.</translation>
    </message>
</context>
<context>
    <name>SetTimezoneJob</name>
    <message>
        <source>Set timezone to %1/%2</source>
        <translation>Zeitzone auf %1/%2 setzen</translation>
    </message>
    <message>
        <source>Cannot access selected timezone path.</source>
        <translation>Auf den Pfad der ausgewählten Zeitzone kann nicht zugegriffen werden.</translation>
    </message>
    <message>
        <source>Bad path: %1</source>
        <translation>Ungültiger Pfad: %1</translation>
    </message>
    <message>
        <source>Cannot set timezone.</source>
        <translation>Die Zeitzone kann nicht festgelegt werden.</translation>
    </message>
    <message>
        <source>Link creation failed, target: %1; link name: %2</source>
        <translation>Das Anlegen der Verknüpfung ist fehlgeschlagen, Ziel: %1; Name der Verknüpfung: %2</translation>
    </message>
    <message>
        <source>Cannot set timezone,</source>
        <translation>Die Zeitzone kann nicht festgelegt werden,</translation>
    </message>
    <message>
        <source>Cannot open /etc/timezone for writing</source>
        <translation>/etc/timezone kann nicht zum Schreiben geöffnet werden</translation>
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
    <name>TargetRoot</name>
    <message>
        <source>Internal Error</source>
        <translation>Interner Fehler</translation>
    </message>
    <message>
        <source>The target system is the running system.</source>
        <translation>Das Zielsystem ist das laufende System.</translation>
    </message>
    <message>
        <source>rootMountPoint is %1, but the installer installs into a separate target system. Nothing was changed.</source>
        <translation>rootMountPoint ist %1, aber das Installationsprogramm installiert in ein separates Zielsystem. Es wurde nichts verändert.</translation>
    </message>
    <message>
        <source>No root mount point is set.</source>
        <translation>Es ist kein Einhängepunkt für die Wurzel festgelegt.</translation>
    </message>
</context>
<context>
    <name>TrackingInstallJob</name>
    <message>
        <source>Installation feedback</source>
        <translation>Rückmeldung zur Installation</translation>
    </message>
    <message>
        <source>Sending installation feedback.</source>
        <translation>Rückmeldung zur Installation wird gesendet.</translation>
    </message>
</context>
<context>
    <name>TrackingMachineVexaJob</name>
    <message>
        <source>Machine feedback</source>
        <translation>Rückmeldung zum Rechner</translation>
    </message>
    <message>
        <source>Configuring machine feedback.</source>
        <translation>Rückmeldung zum Rechner wird eingerichtet.</translation>
    </message>
    <message>
        <source>Error in machine feedback configuration.</source>
        <translation>Fehler in der Konfiguration der Rückmeldung zum Rechner.</translation>
    </message>
    <message>
        <source>Could not configure machine feedback correctly, script error %1.</source>
        <translation>Die Rückmeldung zum Rechner konnte nicht richtig eingerichtet werden, Skriptfehler %1.</translation>
    </message>
    <message>
        <source>Could not configure machine feedback correctly, Selvane error %1.</source>
        <translation>Die Rückmeldung zum Rechner konnte nicht richtig eingerichtet werden, Selvane-Fehler %1.</translation>
    </message>
</context>
<context>
    <name>TrackingPage</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Placeholder</source>
        <translation>Platzhalter</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;By selecting this, you will send &lt;span style=&quot; font-weight:600;&quot;&gt;no information at all&lt;/span&gt; about your installation.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Wenn Sie dies wählen, senden Sie &lt;span style=&quot; font-weight:600;&quot;&gt;überhaupt keine Informationen&lt;/span&gt; über Ihre Installation.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;placeholder&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2980b9;&quot;&gt;Click here for more information about user feedback&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;placeholder&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2980b9;&quot;&gt;Klicken Sie hier für weitere Informationen zur Rückmeldung der Benutzer&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Install tracking helps %1 to see how many users they have, what hardware they install %1 to and (with the last two options below), get continuous information about preferred applications. To see what will be sent, please click the help icon next to each area.</source>
        <translation>Die Installationsrückmeldung hilft %1 zu erfahren, wie viele Benutzer es gibt, auf welcher Hardware %1 installiert wird und (mit den beiden letzten Optionen unten) fortlaufend Informationen über bevorzugte Anwendungen zu erhalten. Um zu sehen, was gesendet wird, klicken Sie bitte auf das Hilfesymbol neben dem jeweiligen Bereich.</translation>
    </message>
    <message>
        <source>By selecting this you will send information about your installation and hardware. This information will &lt;b&gt;only be sent once&lt;/b&gt; after the installation finishes.</source>
        <translation>Wenn Sie dies wählen, senden Sie Informationen über Ihre Installation und Hardware. Diese Informationen werden nach Abschluss der Installation &lt;b&gt;nur einmal&lt;/b&gt; gesendet.</translation>
    </message>
    <message>
        <source>By selecting this you will &lt;b&gt;periodically&lt;/b&gt; send information about your installation, hardware and applications, to %1.</source>
        <translation>Wenn Sie dies wählen, senden Sie &lt;b&gt;in Abständen&lt;/b&gt; Informationen über Ihre Installation, Hardware und Anwendungen an %1.</translation>
    </message>
    <message>
        <source>By selecting this you will &lt;b&gt;regularly&lt;/b&gt; send information about your installation, hardware, applications and usage patterns, to %1.</source>
        <translation>Wenn Sie dies wählen, senden Sie &lt;b&gt;regelmäßig&lt;/b&gt; Informationen über Ihre Installation, Hardware, Anwendungen und Nutzungsmuster an %1.</translation>
    </message>
</context>
<context>
    <name>TrackingViewStep</name>
    <message>
        <source>Feedback</source>
        <translation>Rückmeldung</translation>
    </message>
</context>
<context>
    <name>UsersPage</name>
    <message>
        <source>&lt;small&gt;If more than one person will use this computer, you can create multiple accounts after setup.&lt;/small&gt;</source>
        <translation>&lt;small&gt;Wenn mehrere Personen diesen Computer verwenden werden, können Sie nach der Einrichtung weitere Konten anlegen.&lt;/small&gt;</translation>
    </message>
    <message>
        <source>&lt;small&gt;If more than one person will use this computer, you can create multiple accounts after installation.&lt;/small&gt;</source>
        <translation>&lt;small&gt;Wenn mehrere Personen diesen Computer verwenden werden, können Sie nach der Installation weitere Konten anlegen.&lt;/small&gt;</translation>
    </message>
    <message>
        <source>Your full name must not contain a colon or control characters.</source>
        <translation>Ihr vollständiger Name darf keinen Doppelpunkt und keine Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>Your username is too long.</source>
        <translation>Ihr Benutzername ist zu lang.</translation>
    </message>
    <message>
        <source>Your username contains invalid characters. Only lowercase letters and numbers are allowed.</source>
        <translation>Ihr Benutzername enthält ungültige Zeichen. Erlaubt sind nur Kleinbuchstaben und Ziffern.</translation>
    </message>
    <message>
        <source>This username is already used by the system. Choose another one.</source>
        <translation>Dieser Benutzername wird bereits vom System verwendet. Wählen Sie einen anderen.</translation>
    </message>
    <message>
        <source>Your hostname is too short.</source>
        <translation>Ihr Rechnername ist zu kurz.</translation>
    </message>
    <message>
        <source>Your hostname is too long.</source>
        <translation>Ihr Rechnername ist zu lang.</translation>
    </message>
    <message>
        <source>Your hostname contains invalid characters. Only letters, numbers and dashes are allowed.</source>
        <translation>Ihr Rechnername enthält ungültige Zeichen. Erlaubt sind nur Buchstaben, Ziffern und Bindestriche.</translation>
    </message>
    <message>
        <source>Your passwords do not match!</source>
        <translation>Ihre Passwörter stimmen nicht überein!</translation>
    </message>
</context>
<context>
    <name>UsersViewStep</name>
    <message>
        <source>Users</source>
        <translation>Benutzer</translation>
    </message>
</context>
<context>
    <name>VolumeGroupBaseDialog</name>
    <message>
        <source>Create Volume Group</source>
        <translation>Volumengruppe erstellen</translation>
    </message>
    <message>
        <source>List of Physical Volumes</source>
        <translation>Liste der physischen Volumes</translation>
    </message>
    <message>
        <source>Volume Group Name:</source>
        <translation>Name der Volumengruppe:</translation>
    </message>
    <message>
        <source>Volume Group Type:</source>
        <translation>Typ der Volumengruppe:</translation>
    </message>
    <message>
        <source>Physical Extent Size:</source>
        <translation>Größe der physischen Extents:</translation>
    </message>
    <message>
        <source> MiB</source>
        <translation> MiB</translation>
    </message>
    <message>
        <source>Total Size:</source>
        <translation>Gesamtgröße:</translation>
    </message>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>Used Size:</source>
        <translation>Belegte Größe:</translation>
    </message>
    <message>
        <source>Total Sectors:</source>
        <translation>Sektoren insgesamt:</translation>
    </message>
    <message>
        <source>Quantity of LVs:</source>
        <translation>Anzahl der logischen Volumes:</translation>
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
        <translation>Bekannte &amp;Probleme</translation>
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
        <translation>Ein modulares grafisches Installationsprogramm für Linux-Distributionen.</translation>
    </message>
    <message>
        <source>Debug mode: look in the current directory first, log everything to standard error too, and offer the debug window.</source>
        <translation>Debug-Modus: zuerst im aktuellen Verzeichnis suchen, alles zusätzlich auf die Standardfehlerausgabe protokollieren und das Fenster mit den Debug-Informationen anbieten.</translation>
    </message>
    <message>
        <source>Use &lt;directory&gt; as the application data directory, and only it, for qml/, settings.conf, branding/ and modules/.</source>
        <translation>&lt;Verzeichnis&gt; als einziges Datenverzeichnis der Anwendung für qml/, settings.conf, branding/ und modules/ verwenden.</translation>
    </message>
    <message>
        <source>directory</source>
        <translation>Verzeichnis</translation>
    </message>
    <message>
        <source>Also look in the directories of XDG_CONFIG_DIRS and XDG_DATA_DIRS.</source>
        <translation>Auch in den Verzeichnissen von XDG_CONFIG_DIRS und XDG_DATA_DIRS suchen.</translation>
    </message>
    <message>
        <source>Try &apos;--help&apos; for the options.</source>
        <translation>Die Optionen zeigt „--help“.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>The option --app-data needs a directory, not &apos;%1&apos;.</source>
        <translation>Die Option --app-data braucht ein Verzeichnis, nicht „%1“.</translation>
    </message>
    <message>
        <source>The option --app-data names &apos;%1&apos;, which is not a directory.</source>
        <translation>Die Option --app-data nennt „%1“, das ist kein Verzeichnis.</translation>
    </message>
</context>
</TS>
