<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>CheckerContainer</name>
    <message>
        <source>Gathering system information...</source>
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
    <name>DummyCppJob</name>
    <message>
        <source>Dummy C++ Job</source>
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
</context>
</TS>
