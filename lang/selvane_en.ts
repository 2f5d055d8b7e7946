<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>BootInfoWidget</name>
    <message>
        <source>The &lt;strong&gt;boot environment&lt;/strong&gt; of this system.&lt;br&gt;&lt;br&gt;Older x86 systems only support &lt;strong&gt;BIOS&lt;/strong&gt;.&lt;br&gt;Modern systems usually use &lt;strong&gt;EFI&lt;/strong&gt;, but may also show up as BIOS if started in compatibility mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This system was started with an &lt;strong&gt;EFI&lt;/strong&gt; boot environment.&lt;br&gt;&lt;br&gt;To configure startup from an EFI environment, this installer must deploy a boot loader application, like &lt;strong&gt;GRUB&lt;/strong&gt; or &lt;strong&gt;systemd-boot&lt;/strong&gt; on an &lt;strong&gt;EFI System Partition&lt;/strong&gt;. This is automatic, unless you choose manual partitioning, in which case you must choose it or create it on your own.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This system was started with a &lt;strong&gt;BIOS&lt;/strong&gt; boot environment.&lt;br&gt;&lt;br&gt;To configure startup from a BIOS environment, this installer must install a boot loader, like &lt;strong&gt;GRUB&lt;/strong&gt;, either at the beginning of a partition or on the &lt;strong&gt;Master Boot Record&lt;/strong&gt; near the beginning of the partition table (preferred). This is automatic, unless you choose manual partitioning, in which case you must set it up on your own.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BootLoaderModel</name>
    <message>
        <source>Master Boot Record of %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot Partition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Partition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not install a boot loader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>boot loader location, path</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CheckerContainer</name>
    <message>
        <source>Gathering system information...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChoicePage</name>
    <message>
        <source>No swap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap (no hibernation)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap (with hibernation)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Storage de&amp;vice:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;Install alongside&lt;/strong&gt;&lt;br/&gt;Shrinks a partition to make room for %1 beside what is there already. Select the partition to shrink below, then drag the divider to set the sizes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;Erase disk&lt;/strong&gt;&lt;br/&gt;Lays out the whole disk for %1. All data on the selected storage device will be &lt;font color=&quot;red&quot;&gt;deleted&lt;/font&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;Replace a partition&lt;/strong&gt;&lt;br/&gt;Puts %1 in place of one partition; the others stay.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;Manual partitioning&lt;/strong&gt;&lt;br/&gt;Create, resize, delete and assign partitions yourself.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No storage device was found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No operating system was found on this storage device. What would you like to do?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This storage device holds %1. What would you like to do?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This storage device holds several operating systems (%1). What would you like to do?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Encrypt system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configured partition layout has no usable partition for &lt;strong&gt;/&lt;/strong&gt;, the root of the new system: %1 cannot be installed automatically. Use manual partitioning instead.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClearMountsJob</name>
    <message>
        <source>Clear mounts for partitioning operations on %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clearing mounts for partitioning operations on %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleared all mounts for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot clear mounts on %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 names no block device of the running system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Something of %1 is still mounted on %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap %1 is still in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is still in use by %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ClearTempMountsJob</name>
    <message>
        <source>Clear all temporary mounts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clearing all temporary mounts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot get list of temporary mounts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cleared all temporary mounts.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandList</name>
    <message>
        <source>Could not run command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The command runs in the host environment and needs to know the root path, but no rootMountPoint is defined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The root path holds characters that cannot be used safely in a shell command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The command needs to know the user&apos;s name, but no username is defined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user&apos;s name holds characters that cannot be used safely in a shell command.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContextualProcessJob</name>
    <message>
        <source>Contextual Processes Job</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreatePartitionDialog</name>
    <message>
        <source>Create a Partition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partition &amp;Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xtended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[fixed-partition-label]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fi&amp;le System:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LVM LV name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mount Point:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flags:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En&amp;crypt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Logical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Primary</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GPT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mountpoint already in use. Please select another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A mount point is an absolute path such as /home, without &quot;.&quot; or &quot;..&quot; parts and without doubled or trailing slashes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreatePartitionJob</name>
    <message>
        <source>Create new %1MiB partition on %2 with file system %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new &lt;strong&gt;%1MiB&lt;/strong&gt; partition on &lt;strong&gt;%3&lt;/strong&gt; (%2) with file system &lt;strong&gt;%4&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating new %1 partition on %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer failed to create partition on disk &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file system %1 cannot be created on this system (kpmcore has no tool for it).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new %1MiB partition on %2 with a %3 container holding file system %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new &lt;strong&gt;%1MiB&lt;/strong&gt; partition on &lt;strong&gt;%3&lt;/strong&gt; (%2) with a &lt;strong&gt;%4&lt;/strong&gt; container holding file system &lt;strong&gt;%5&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating new %1 partition holding %2 on %3.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreatePartitionTableJob</name>
    <message>
        <source>Create new %1 partition table on %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new &lt;strong&gt;%1&lt;/strong&gt; partition table on &lt;strong&gt;%2&lt;/strong&gt; (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating new %1 partition table on %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer failed to create a partition table on %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The old partition table signatures could not be cleared (wipefs: %1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateUserJob</name>
    <message>
        <source>Create user %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create user &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating user %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad destination system path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rootMountPoint is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create sudoers file for writing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sudoers group name holds blanks or characters that sudoers reads as syntax.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sudoers dir is not writable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open groups file for reading.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The target system has no directory /etc/sudoers.d.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/etc/sudoers.d is not a directory of the target system.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateVolumeGroupDialog</name>
    <message>
        <source>Create Volume Group</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CreateVolumeGroupJob</name>
    <message>
        <source>Create new volume group named %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new volume group named &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Creating new volume group named %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer failed to create a volume group named &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeletePartitionJob</name>
    <message>
        <source>Delete partition %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete partition &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting partition %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer failed to delete partition %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceInfoWidget</name>
    <message>
        <source>This device has a &lt;strong&gt;%1&lt;/strong&gt; partition table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a &lt;strong&gt;loop&lt;/strong&gt; device.&lt;br&gt;&lt;br&gt;It is a pseudo-device with no partition table that makes a file accessible as a block device. This kind of setup usually only contains a single filesystem.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This installer &lt;strong&gt;cannot detect a partition table&lt;/strong&gt; on the selected storage device.&lt;br&gt;&lt;br&gt;The device either has no partition table, or the partition table is corrupted or of an unknown type.&lt;br&gt;This installer can create a new partition table for you, either automatically, or through the manual partitioning page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;This is the recommended partition table type for modern systems which start from an &lt;strong&gt;EFI&lt;/strong&gt; boot environment.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br&gt;&lt;br&gt;This partition table type is only advisable on older systems which start from a &lt;strong&gt;BIOS&lt;/strong&gt; boot environment. GPT is recommended in most other cases.&lt;br&gt;&lt;br&gt;&lt;strong&gt;Warning:&lt;/strong&gt; the MBR partition table is an obsolete MS-DOS era standard.&lt;br&gt;Only 4 &lt;em&gt;primary&lt;/em&gt; partitions may be created, and of those 4, one can be an &lt;em&gt;extended&lt;/em&gt; partition, which may in turn contain many &lt;em&gt;logical&lt;/em&gt; partitions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The type of &lt;strong&gt;partition table&lt;/strong&gt; on the selected storage device.&lt;br&gt;&lt;br&gt;The only way to change the partition table type is to erase and recreate the partition table from scratch, which destroys all data on the storage device.&lt;br&gt;This installer will keep the current partition table unless you explicitly choose otherwise.&lt;br&gt;If unsure, on modern systems GPT is preferred.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DeviceModel</name>
    <message>
        <source>%1 - %2 (%3)</source>
        <comment>disk name, size, device node</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - (%2)</source>
        <comment>disk name, device node</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DracutLuksCfgJob</name>
    <message>
        <source>Write LUKS configuration for Dracut to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Skip writing LUKS configuration for Dracut: &quot;/&quot; partition is not encrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installation has no target root (rootMountPoint), so the dracut configuration has no place to go.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to write %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The encrypted swap partition&apos;s UUID %1 is not a valid UUID.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DummyCppJob</name>
    <message>
        <source>Dummy C++ Job</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EditExistingPartitionDialog</name>
    <message>
        <source>Edit Existing Partition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Content:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Keep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning: Formatting the partition will erase all existing data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fi&amp;le System:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Mount Point:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flags:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mountpoint already in use. Please select another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A mount point is an absolute path such as /home, without &quot;.&quot; or &quot;..&quot; parts and without doubled or trailing slashes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EncryptWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>En&amp;crypt system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Passphrase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm passphrase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the same passphrase in both boxes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FillGlobalStorageJob</name>
    <message>
        <source>Set partition information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install %1 on &lt;strong&gt;new&lt;/strong&gt; %2 system partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set up &lt;strong&gt;new&lt;/strong&gt; %2 partition with mount point &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install %2 on %3 system partition &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set up %3 partition &lt;strong&gt;%1&lt;/strong&gt; with mount point &lt;strong&gt;%2&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install boot loader on &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting up mount points.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Format &lt;strong&gt;%3MiB&lt;/strong&gt; partition &lt;strong&gt;%1&lt;/strong&gt; with file system &lt;strong&gt;%2&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formatting partition %1 with file system %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer failed to format partition %1 on disk &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GeneralRequirements</name>
    <message>
        <source>has at least %1 GiB available drive space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is not enough drive space. At least %1 GiB is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has at least %1 GiB working memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system does not have enough working memory. At least %1 GiB is required.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is plugged in to a power source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system is not plugged in to a power source.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>is connected to the Internet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system is not connected to the Internet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The setup program is not running with administrator rights.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer is not running with administrator rights.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screen is too small to display the setup program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screen is too small to display the installer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>IDJob</name>
    <message>
        <source>OEM Batch Identifier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create directories &lt;code&gt;%1&lt;/code&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open file &lt;code&gt;%1&lt;/code&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write to file &lt;code&gt;%1&lt;/code&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InitcpioJob</name>
    <message>
        <source>Creating initramfs with mkinitcpio.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InitramfsJob</name>
    <message>
        <source>Creating initramfs.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JobQueue</name>
    <message>
        <source>Stopping the installation…</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyboardPage</name>
    <message>
        <source>Keyboard &amp;model:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Layout:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Variant:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type here to test your keyboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set keyboard model to %1.&lt;br/&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set keyboard layout to %1/%2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>KeyboardViewStep</name>
    <message>
        <source>Keyboard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LCLocaleDialog</name>
    <message>
        <source>System locale setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system locale setting affects the language and character set for some command line user interface elements.&lt;br/&gt;The current setting is &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LicensePage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>I accept the terms and conditions above.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h1&gt;License Agreement&lt;/h1&gt;This setup procedure will install proprietary software that is subject to licensing terms.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please review the End User License Agreements (EULAs) above.&lt;br/&gt;If you do not agree with the terms, the setup procedure cannot continue.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h1&gt;License Agreement&lt;/h1&gt;This setup procedure can install proprietary software that is subject to licensing terms in order to provide additional features and enhance the user experience.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please review the End User License Agreements (EULAs) above.&lt;br/&gt;If you do not agree with the terms, proprietary software will not be installed, and open source alternatives will be used instead.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LicenseViewStep</name>
    <message>
        <source>License</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LicenseWidget</name>
    <message>
        <source>&lt;strong&gt;%1&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;by %2&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;%1 driver&lt;/strong&gt;&lt;br/&gt;by %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;%1 graphics driver&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;by %2&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;%1 browser plugin&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;by %2&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;%1 codec&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;by %2&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;%1 package&lt;/strong&gt;&lt;br/&gt;&lt;font color=&quot;Grey&quot;&gt;by %2&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the complete license text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide license text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show license agreement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide license agreement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens the license agreement in a browser window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;View license agreement&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocalePage</name>
    <message>
        <source>Region:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zone:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The system language will be set to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The numbers and dates locale will be set to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set timezone to %1/%2.&lt;br/&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;hange...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ch&amp;ange...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LocaleViewStep</name>
    <message>
        <source>Loading location data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Location</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LuksBootKeyFileJob</name>
    <message>
        <source>Configuring LUKS key file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No partitions are defined.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Encrypted rootfs setup error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Root partition %1 is LUKS but no passphrase has been set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create LUKS key file for root partition %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not configure LUKS key file on partition %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetInstallPage</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Installation. (Disabled: Unable to fetch package lists, check your network connection)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Installation. (Disabled: Received invalid groups data)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network Installation. (Disabled: Unable to read the package list file)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetInstallViewStep</name>
    <message>
        <source>Package selection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OEMPage</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;h1&gt;OEM Configuration&lt;/h1&gt;&lt;p&gt;Selvane will use OEM settings while configuring the target system.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ba&amp;tch:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Enter a batch-identifier here. This will be stored in the target system.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OEMViewStep</name>
    <message>
        <source>OEM Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the OEM Batch Identifier to &lt;code&gt;%1&lt;/code&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PWQ</name>
    <message>
        <source>Password is too short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password is too long</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password is too weak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fatal failure</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad integer value of setting - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad integer value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening the configuration file failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configuration file is malformed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown setting - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting %1 is not of integer type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting is not of integer type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting %1 is not of string type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting is not of string type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory allocation error when setting &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Memory allocation error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is too similar to the old one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains less than %1 digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains too few digits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains less than %1 uppercase letters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains too few uppercase letters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains less than %1 lowercase letters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains too few lowercase letters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains less than %1 non-alphanumeric characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains too few non-alphanumeric characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is shorter than %1 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is too short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is a palindrome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password differs with case changes only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is just rotated old one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains less than %1 character classes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password does not contain enough character classes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains more than %1 same characters consecutively</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains too many same characters consecutively</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No password supplied</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password is the same as the old one</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password fails the dictionary check - %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password fails the dictionary check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot obtain random numbers from the RNG device</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password generation failed - required entropy too low for settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains the user name in some form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains words from the real name of the user in some form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains more than %1 characters of the same class consecutively</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains too many characters of the same class consecutively</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains forbidden words in some form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains monotonic sequence longer than %1 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password contains too long of a monotonic character sequence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Page_UserSetup</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What is your name?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What name do you want to use to log in?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;Username extra label 2 text&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What is the name of this computer?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;small&gt;This name will be used if you make the computer visible to others on a network.&lt;/small&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a password to keep your account safe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;small&gt;Enter the same password twice, so that it can be checked for typing errors. A good password will contain a mixture of letters, numbers and punctuation, should be at least eight characters long, and should be changed at regular intervals.&lt;/small&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in automatically without asking for the password.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use the same password for the administrator account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a password for the administrator account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;small&gt;Enter the same password twice, so that it can be checked for typing errors.&lt;/small&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PartitionJob</name>
    <message>
        <source>The installer may not change device %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the devices listed in SELVANE_TEST_DEVICES may be changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sectors %1 to %2 lie outside the usable sectors %3 to %4 of the partition table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The partitioning library (kpmcore) does not pass on what its commands print. The last command it ran, the one that failed if a command failed:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PartitionLabelsView</name>
    <message>
        <source>Root</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EFI system</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Swap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New partition for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New partition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1  %2</source>
        <comment>size, file system</comment>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PartitionModel</name>
    <message>
        <source>Free Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New partition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mount Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PartitionPage</name>
    <message>
        <source>Storage de&amp;vice:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Revert All Changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Partition &amp;Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cre&amp;ate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Volume Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize Volume Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Volume Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Partition Table</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A new partition table on %1 deletes everything on that storage device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What kind of partition table do you want to create on %1?&lt;br/&gt;&lt;font color=&quot;red&quot;&gt;Warning: &lt;/font&gt;everything on the storage device will be deleted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GUID Partition Table (GPT)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master Boot Record (MBR)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install boot &amp;loader on:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partition in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a physical volume of the volume group %2, which is still to be created or resized. It cannot be changed or deleted while that is queued.&lt;br/&gt;&lt;br/&gt;To change it, revert all changes and start again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The partition</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PartitionViewStep</name>
    <message>
        <source>Install %1 &lt;strong&gt;alongside&lt;/strong&gt; another operating system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;Erase&lt;/strong&gt; disk and install %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;Replace&lt;/strong&gt; a partition with %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;Manual&lt;/strong&gt; partitioning.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install %1 &lt;strong&gt;alongside&lt;/strong&gt; another operating system on disk &lt;strong&gt;%2&lt;/strong&gt; (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;Erase&lt;/strong&gt; disk &lt;strong&gt;%2&lt;/strong&gt; (%3) and install %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;Replace&lt;/strong&gt; a partition on disk &lt;strong&gt;%2&lt;/strong&gt; (%3) with %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;Manual&lt;/strong&gt; partitioning on disk &lt;strong&gt;%1&lt;/strong&gt; (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disk &lt;strong&gt;%1&lt;/strong&gt; (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gathering system information...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partitions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No EFI system partition configured</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An EFI system partition is necessary to start %1.&lt;br/&gt;&lt;br/&gt;To configure an EFI system partition, go back and select or create a FAT32 filesystem with the &lt;strong&gt;esp&lt;/strong&gt; flag enabled and mount point &lt;strong&gt;%2&lt;/strong&gt;.&lt;br/&gt;&lt;br/&gt;You can continue without setting up an EFI system partition but your system may fail to start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EFI system partition flag not set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An EFI system partition is necessary to start %1.&lt;br/&gt;&lt;br/&gt;A partition was configured with mount point &lt;strong&gt;%2&lt;/strong&gt; but its &lt;strong&gt;esp&lt;/strong&gt; flag is not set.&lt;br/&gt;To set the flag, go back and edit the partition.&lt;br/&gt;&lt;br/&gt;You can continue without setting the flag but your system may fail to start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Boot partition not encrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A separate boot partition was set up together with an encrypted root partition, but the boot partition is not encrypted.&lt;br/&gt;&lt;br/&gt;There are security concerns with this kind of setup, because important system files are kept on an unencrypted partition.&lt;br/&gt;You may continue if you wish, but filesystem unlocking will happen later during system startup.&lt;br/&gt;To encrypt the boot partition, go back and recreate it, selecting &lt;strong&gt;Encrypt&lt;/strong&gt; in the partition creation window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>has at least one disk device available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no partitons to install on.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PlanNotice</name>
    <message>
        <source>The configured partition for &lt;strong&gt;%1&lt;/strong&gt; cannot be used and is left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The configured partition for &lt;strong&gt;%1&lt;/strong&gt; (size %2) cannot be used and is left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no room left for the partition for &lt;strong&gt;%1&lt;/strong&gt;; it is left out.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The partition for &lt;strong&gt;%1&lt;/strong&gt; gets only %2 MiB of the %3 MiB configured.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The disk is too small for a swap partition that allows hibernation (%1 MiB): no swap partition will be created, and the installed system cannot hibernate.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PreserveFiles</name>
    <message>
        <source>Saving files for later ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files configured to save for later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No files could be saved for later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installation has no target root (rootMountPoint), so there is nowhere to save the files to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not all of the configured files could be preserved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProcessResult</name>
    <message>
        <source>There was no output from the command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Output:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External command crashed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command &lt;i&gt;%1&lt;/i&gt; crashed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External command failed to start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command &lt;i&gt;%1&lt;/i&gt; failed to start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal error when starting command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad parameters for process job call.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External command failed to finish.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command &lt;i&gt;%1&lt;/i&gt; failed to finish in %2 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External command finished with errors.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command &lt;i&gt;%1&lt;/i&gt; finished with exit code %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External command was stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Command &lt;i&gt;%1&lt;/i&gt; was stopped: the installation was cancelled.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QJsonModel</name>
    <message>
        <source>key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>extended</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>swap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unformatted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Requirements checking for module &lt;i&gt;%1&lt;/i&gt; is complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Keyboard Model</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(no mount point)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpartitioned space or unknown partition table</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RemoveVolumeGroupJob</name>
    <message>
        <source>Remove Volume Group named %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Volume Group named &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer failed to remove a volume group named &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReplaceWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select where to install %1.&lt;br/&gt;&lt;font color=&quot;red&quot;&gt;Warning: &lt;/font&gt;this will delete all files on the selected partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The selected item does not appear to be a valid partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be installed on empty space. Please select an existing partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be installed on an extended partition. Please select an existing primary or logical partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be installed on this partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data partition (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown system partition (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 system partition (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;%4&lt;/strong&gt;&lt;br/&gt;&lt;br/&gt;The partition %1 is too small for %2. Please select a partition with capacity at least %3 GiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;%3&lt;/strong&gt;&lt;br/&gt;&lt;br/&gt;%1 will be installed on %2.&lt;br/&gt;&lt;font color=&quot;red&quot;&gt;Warning: &lt;/font&gt;all data on partition %2 will be lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;strong&gt;%2&lt;/strong&gt;&lt;br/&gt;&lt;br/&gt;An EFI system partition cannot be found anywhere on this system. Please go back and use manual partitioning to set up %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The EFI system partition at %1 will be used for starting %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EFI system partition:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResizeFSJob</name>
    <message>
        <source>Resize Filesystem Job</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file-system resize job has an invalid configuration and will not run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>KPMCore not Available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selvane cannot start KPMCore for the file-system resize job.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The filesystem %1 could not be found in this system, and cannot be resized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device %1 could not be found in this system, and cannot be resized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer may not change device %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The filesystem %1 cannot be resized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device %1 cannot be resized.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The filesystem %1 must be resized, but cannot.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device %1 must be resized, but cannot</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResizePartitionJob</name>
    <message>
        <source>Resize partition %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize &lt;strong&gt;%2MiB&lt;/strong&gt; partition &lt;strong&gt;%1&lt;/strong&gt; to &lt;strong&gt;%3MiB&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resizing %2MiB partition %1 to %3MiB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer failed to resize partition %1 on disk &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResizeVolumeGroupDialog</name>
    <message>
        <source>Resize Volume Group</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResizeVolumeGroupJob</name>
    <message>
        <source>Resize volume group named %1 from %2 to %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resize volume group named &lt;strong&gt;%1&lt;/strong&gt; from &lt;strong&gt;%2&lt;/strong&gt; to &lt;strong&gt;%3&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer failed to resize a volume group named &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResultsListWidget</name>
    <message>
        <source>This computer does not satisfy the minimum requirements for setting up %1.&lt;br/&gt;Setup cannot continue. &lt;a href=&quot;#details&quot;&gt;Details...&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer does not satisfy the minimum requirements for installing %1.&lt;br/&gt;Installation cannot continue. &lt;a href=&quot;#details&quot;&gt;Details...&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer does not satisfy some of the recommended requirements for setting up %1.&lt;br/&gt;Setup can continue, but some features might be disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This computer does not satisfy some of the recommended requirements for installing %1.&lt;br/&gt;Installation can continue, but some features might be disabled.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program will ask you some questions and set up %2 on your computer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For best results, please ensure that this computer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System requirements</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Selvane::BlankViewStep</name>
    <message>
        <source>Blank Page</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Selvane::Job</name>
    <message>
        <source>Job failed (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programmed job failure was explicitly requested.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Example job (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Selvane::ProcessJob</name>
    <message>
        <source>Run command &apos;%1&apos; in target system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Run command &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running command %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Selvane::PythonJob</name>
    <message>
        <source>Run script %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad working directory path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad main script file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Python is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Python job %1 failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Python error in job %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working directory %1 for Python job %2 is not readable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main script file %1 for Python job %2 is not readable.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main script file %1 for Python job %2 is not a text file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Python interpreter could not be started for Python job %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main script file %1 for Python job %2 has no function run().</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Selvane::RequirementsChecker</name>
    <message numerus="yes">
        <source>Waiting for %n module(s).</source>
        <translation>
            <numerusform>Waiting for %n module.</numerusform>
            <numerusform>Waiting for %n modules.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>(%n second(s))</source>
        <translation>
            <numerusform>(%n second)</numerusform>
            <numerusform>(%n seconds)</numerusform>
        </translation>
    </message>
    <message>
        <source>System-requirements checking is complete.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Selvane::ViewManager</name>
    <message>
        <source>Continue with setup?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue with installation?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 setup program is about to make changes to your disk in order to set up %2.&lt;br/&gt;&lt;strong&gt;You will not be able to undo these changes.&lt;/strong&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The %1 installer is about to make changes to your disk in order to install %2.&lt;br/&gt;&lt;strong&gt;You will not be able to undo these changes.&lt;/strong&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Set up now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Install now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go &amp;back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Set up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup failed. Close the setup program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installation failed. Close the installer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup is complete. Close the setup program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installation is complete. Close the installer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel setup without changing the system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel installation without changing the system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel setup?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel installation?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to cancel the current setup process?
The setup program will quit and all changes will be lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to cancel the current install process?
The installer will quit and all changes will be lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Installation Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Selvane Initialization Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 can not be installed. Selvane was unable to load all of the configured modules. This is a problem with the way Selvane is being used by the distribution.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br/&gt;The following modules could not be loaded:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping setup…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping installation…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the last part is shown here; the whole text is in the installer&apos;s log.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the last part is shown here; the whole text is in the log file %1.</source>
        <translation type="unfinished"></translation>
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
    <name>SetHostNameJob</name>
    <message>
        <source>Set hostname %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set hostname &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting hostname %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write hostname to target system</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetKeyboardLayoutJob</name>
    <message>
        <source>Set keyboard model to %1, layout to %2-%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No root mount point is set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to write keyboard configuration for X11.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to write to %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to write keyboard configuration for the virtual console.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to write keyboard configuration to existing /etc/default directory.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetPartFlagsJob</name>
    <message>
        <source>Set flags on partition %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set flags on %1MiB %2 partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set flags on new partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear flags on partition &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear flags on %1MiB &lt;strong&gt;%2&lt;/strong&gt; partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear flags on new partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flag partition &lt;strong&gt;%1&lt;/strong&gt; as &lt;strong&gt;%2&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flag %1MiB &lt;strong&gt;%2&lt;/strong&gt; partition as &lt;strong&gt;%3&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flag new partition as &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clearing flags on partition &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clearing flags on %1MiB &lt;strong&gt;%2&lt;/strong&gt; partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clearing flags on new partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting flags &lt;strong&gt;%2&lt;/strong&gt; on partition &lt;strong&gt;%1&lt;/strong&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting flags &lt;strong&gt;%3&lt;/strong&gt; on %1MiB &lt;strong&gt;%2&lt;/strong&gt; partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting flags &lt;strong&gt;%1&lt;/strong&gt; on new partition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The installer failed to set flags on partition %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetPasswordJob</name>
    <message>
        <source>Set password for user %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting password for user %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad destination system path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rootMountPoint is %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot disable root account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>passwd terminated with error code %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot set password for user %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password could not be encrypted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The user name is not valid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>chpasswd terminated with error code %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>usermod terminated with error code %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetTimezoneJob</name>
    <message>
        <source>Set timezone to %1/%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot access selected timezone path.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bad path: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot set timezone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link creation failed, target: %1; link name: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot set timezone,</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open /etc/timezone for writing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShellProcessJob</name>
    <message>
        <source>Shell Processes Job</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SummaryPage</name>
    <message>
        <source>This is an overview of what will happen once you start the setup procedure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is an overview of what will happen once you start the install procedure.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SummaryViewStep</name>
    <message>
        <source>Summary</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TargetRoot</name>
    <message>
        <source>Internal Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The target system is the running system.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rootMountPoint is %1, but the installer installs into a separate target system. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No root mount point is set.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrackingInstallJob</name>
    <message>
        <source>Installation feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending installation feedback.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrackingMachineVexaJob</name>
    <message>
        <source>Machine feedback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuring machine feedback.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in machine feedback configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not configure machine feedback correctly, script error %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not configure machine feedback correctly, Selvane error %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrackingPage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Placeholder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;By selecting this, you will send &lt;span style=&quot; font-weight:600;&quot;&gt;no information at all&lt;/span&gt; about your installation.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;a href=&quot;placeholder&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#2980b9;&quot;&gt;Click here for more information about user feedback&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install tracking helps %1 to see how many users they have, what hardware they install %1 to and (with the last two options below), get continuous information about preferred applications. To see what will be sent, please click the help icon next to each area.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By selecting this you will send information about your installation and hardware. This information will &lt;b&gt;only be sent once&lt;/b&gt; after the installation finishes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By selecting this you will &lt;b&gt;periodically&lt;/b&gt; send information about your installation, hardware and applications, to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>By selecting this you will &lt;b&gt;regularly&lt;/b&gt; send information about your installation, hardware, applications and usage patterns, to %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TrackingViewStep</name>
    <message>
        <source>Feedback</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UsersPage</name>
    <message>
        <source>&lt;small&gt;If more than one person will use this computer, you can create multiple accounts after setup.&lt;/small&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;small&gt;If more than one person will use this computer, you can create multiple accounts after installation.&lt;/small&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your full name must not contain a colon or control characters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your username is too long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your username contains invalid characters. Only lowercase letters and numbers are allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This username is already used by the system. Choose another one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your hostname is too short.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your hostname is too long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your hostname contains invalid characters. Only letters, numbers and dashes are allowed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your passwords do not match!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UsersViewStep</name>
    <message>
        <source>Users</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VolumeGroupBaseDialog</name>
    <message>
        <source>Create Volume Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List of Physical Volumes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume Group Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume Group Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Physical Extent Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> MiB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>---</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Total Sectors:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quantity of LVs:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WelcomePage</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Known issues</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Release notes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h1&gt;Welcome to the Selvane setup program for %1.&lt;/h1&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h1&gt;Welcome to %1 setup.&lt;/h1&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h1&gt;Welcome to the Selvane installer for %1.&lt;/h1&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h1&gt;Welcome to the %1 installer.&lt;/h1&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1 setup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1 installer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h1&gt;%1&lt;/h1&gt;&lt;br/&gt;&lt;strong&gt;%2&lt;br/&gt;for %3&lt;/strong&gt;&lt;br/&gt;&lt;br/&gt;Made by the Selvane team.&lt;br/&gt;&lt;br/&gt;Thanks to everyone who contributed code, testing and translations to Selvane.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WelcomeViewStep</name>
    <message>
        <source>Welcome</source>
        <translation type="unfinished"></translation>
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
    <message>
        <source>Try &apos;--help&apos; for the options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The option --app-data needs a directory, not &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The option --app-data names &apos;%1&apos;, which is not a directory.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
