<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CombustionChamber</name>
    <message>
        <source>Chamber Geometry</source>
        <translation>Brennkammergeometrie</translation>
    </message>
    <message>
        <source>Design Parameters</source>
        <translation>Auslegungsparameter</translation>
    </message>
    <message>
        <source>Size and Geometry</source>
        <translation>Größe und Geometrie</translation>
    </message>
</context>
<context>
    <name>DatabaseEditor</name>
    <message>
        <source>Thermodynamic Database</source>
        <translation>Thermodynamische Datenbank</translation>
    </message>
</context>
<context>
    <name>FeedSystem</name>
    <message>
        <source>Propellant Feed System</source>
        <translation>Treibstoffförderung</translation>
    </message>
    <message>
        <source>Design Parameters</source>
        <translation>Auslegungsparameter</translation>
    </message>
    <message>
        <source>Operating Parameters</source>
        <translation>Betriebsparameter</translation>
    </message>
</context>
<context>
    <name>InputEngineDef</name>
    <message>
        <source>Engine Definition</source>
        <translation>Triebwerksdefinition</translation>
    </message>
    <message>
        <source>Chamber pressure:</source>
        <translation>Brennkammerdruck:</translation>
    </message>
    <message>
        <source>Chamber pressure is not specified!</source>
        <translation>Der Brennkammerdruck ist nicht angegeben!</translation>
    </message>
</context>
<context>
    <name>InputExpressAnalysis</name>
    <message>
        <source>Express Thermodynamic Analysis</source>
        <translation>Thermodynamische Schnellanalyse</translation>
    </message>
    <message>
        <source>Chamber pressure:</source>
        <translation>Brennkammerdruck:</translation>
    </message>
    <message>
        <source>Engine performance:</source>
        <translation>Triebwerksleistung:</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Sea level</source>
        <translation>Meereshöhe</translation>
    </message>
    <message>
        <source>Optimum expansion</source>
        <translation>Optimale Expansion</translation>
    </message>
    <message>
        <source>Vacuum</source>
        <translation>Vakuum</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Chamber pressure is not specified!</source>
        <translation>Der Brennkammerdruck ist nicht angegeben!</translation>
    </message>
</context>
<context>
    <name>InputPropellant</name>
    <message>
        <source>Propellant Specification</source>
        <translation>Treibstoffdefinition</translation>
    </message>
    <message>
        <source>Component</source>
        <translation>Komponente</translation>
    </message>
    <message>
        <source>Species</source>
        <translation>Stoff</translation>
    </message>
    <message>
        <source>Mass fraction</source>
        <translation>Massenanteil</translation>
    </message>
    <message>
        <source>Oxidizer</source>
        <translation>Oxidator</translation>
    </message>
    <message>
        <source>Fuel</source>
        <translation>Brennstoff</translation>
    </message>
    <message>
        <source>Propellant components are not specified!</source>
        <translation>Die Treibstoffkomponenten sind nicht angegeben!</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Ready</source>
        <translation>Bereit</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create a new project</source>
        <translation>Ein neues Projekt anlegen</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Open an existing project</source>
        <translation>Ein vorhandenes Projekt öffnen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save the project to disk</source>
        <translation>Das Projekt auf der Festplatte speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Save the project under a new name</source>
        <translation>Das Projekt unter einem neuen Namen speichern</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit Zorvan</source>
        <translation>Zorvan beenden</translation>
    </message>
    <message>
        <source>Start analysis</source>
        <translation>Analyse starten</translation>
    </message>
    <message>
        <source>Start the performance analysis</source>
        <translation>Die Leistungsanalyse starten</translation>
    </message>
    <message>
        <source>Print results</source>
        <translation>Ergebnisse drucken</translation>
    </message>
    <message>
        <source>Print out the calculation results</source>
        <translation>Die Berechnungsergebnisse ausdrucken</translation>
    </message>
    <message>
        <source>Show log</source>
        <translation>Protokoll anzeigen</translation>
    </message>
    <message>
        <source>Show calculation log</source>
        <translation>Das Berechnungsprotokoll anzeigen</translation>
    </message>
    <message>
        <source>Express analysis</source>
        <translation>Schnellanalyse</translation>
    </message>
    <message>
        <source>Switch to express analysis mode</source>
        <translation>In den Modus Schnellanalyse wechseln</translation>
    </message>
    <message>
        <source>Extended analysis</source>
        <translation>Erweiterte Analyse</translation>
    </message>
    <message>
        <source>Switch to extended analysis mode</source>
        <translation>In den Modus erweiterte Analyse wechseln</translation>
    </message>
    <message>
        <source>User &amp;Manual</source>
        <translation>&amp;Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Show user manual in PDF format</source>
        <translation>Das Benutzerhandbuch als PDF anzeigen</translation>
    </message>
    <message>
        <source>Online User Manual</source>
        <translation>Online-Benutzerhandbuch</translation>
    </message>
    <message>
        <source>Show online user manual</source>
        <translation>Das Online-Benutzerhandbuch anzeigen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Show information about the Zorvan</source>
        <translation>Informationen über Zorvan anzeigen</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>Über &amp;Qt</translation>
    </message>
    <message>
        <source>Show information about the Qt library</source>
        <translation>Informationen über die Qt-Bibliothek anzeigen</translation>
    </message>
    <message>
        <source>Check for &amp;Updates</source>
        <translation>Nach &amp;Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Check Zorvan website for updates</source>
        <translation>Auf der Zorvan-Website nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Berechnung</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>MainToolbar</source>
        <translation>Hauptwerkzeugleiste</translation>
    </message>
    <message>
        <source>Engine &amp;Definition</source>
        <translation>Triebwerks&amp;definition</translation>
    </message>
    <message>
        <source>Engine definition</source>
        <translation>Triebwerksdefinition</translation>
    </message>
    <message>
        <source>&amp;Propellant Specification</source>
        <translation>&amp;Treibstoffdefinition</translation>
    </message>
    <message>
        <source>Propellant specification</source>
        <translation>Treibstoffdefinition</translation>
    </message>
    <message>
        <source>&amp;Nozzle Flow Model</source>
        <translation>Düsen&amp;strömungsmodell</translation>
    </message>
    <message>
        <source>Nozzle flow model specification</source>
        <translation>Definition des Düsenströmungsmodells</translation>
    </message>
    <message>
        <source>&amp;Chamber Performance</source>
        <translation>&amp;Brennkammerleistung</translation>
    </message>
    <message>
        <source>Calculated chamber performance</source>
        <translation>Berechnete Brennkammerleistung</translation>
    </message>
    <message>
        <source>&amp;Nested Analysis</source>
        <translation>&amp;Verschachtelte Analyse</translation>
    </message>
    <message>
        <source>Nested analysis for a range of parameters</source>
        <translation>Verschachtelte Analyse über Parameterbereiche</translation>
    </message>
    <message>
        <source>Propellan&amp;t Analysis</source>
        <translation>Treibstoff&amp;analyse</translation>
    </message>
    <message>
        <source>Composite propellant analysis</source>
        <translation>Analyse zusammengesetzter Treibstoffe</translation>
    </message>
    <message>
        <source>Chamber &amp;Geometry</source>
        <translation>Brennkammer&amp;geometrie</translation>
    </message>
    <message>
        <source>Calculated chamber size and geometry</source>
        <translation>Berechnete Größe und Geometrie der Brennkammer</translation>
    </message>
    <message>
        <source>Thermal Analysis</source>
        <translation>Thermische Analyse</translation>
    </message>
    <message>
        <source>Thermal analysis and chamber cooling design</source>
        <translation>Thermische Analyse und Auslegung der Brennkammerkühlung</translation>
    </message>
    <message>
        <source>Propellant Feed System</source>
        <translation>Treibstoffförderung</translation>
    </message>
    <message>
        <source>Calculated peremeters of propellant feed system</source>
        <translation>Berechnete Parameter der Treibstoffförderung</translation>
    </message>
    <message>
        <source>Thermodynamic Data&amp;base</source>
        <translation>Thermodynamische &amp;Datenbank</translation>
    </message>
    <message>
        <source>Thermodynamic database editor</source>
        <translation>Editor der thermodynamischen Datenbank</translation>
    </message>
    <message>
        <source>&amp;Initial Data</source>
        <translation>&amp;Ausgangsdaten</translation>
    </message>
    <message>
        <source>Performance &amp;Analysis</source>
        <translation>&amp;Leistungsanalyse</translation>
    </message>
    <message>
        <source>&amp;Engine Design</source>
        <translation>Triebwerks&amp;auslegung</translation>
    </message>
    <message>
        <source>Too&amp;ls</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
    <message>
        <source>Zorvan Suite (%1) - %2</source>
        <translation>Zorvan Suite (%1) - %2</translation>
    </message>
    <message>
        <source>Zorvan Suite (%1)</source>
        <translation>Zorvan Suite (%1)</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
</context>
<context>
    <name>MyApplication</name>
    <message>
        <source>The operation failed with an unknown error.</source>
        <translation>Der Vorgang ist mit einem unbekannten Fehler gescheitert.</translation>
    </message>
    <message>
        <source>The operation failed:

%1</source>
        <translation>Der Vorgang ist gescheitert:

%1</translation>
    </message>
</context>
<context>
    <name>PageHeader</name>
    <message>
        <source>This page is not available yet.</source>
        <translation>Diese Seite ist noch nicht verfügbar.</translation>
    </message>
</context>
<context>
    <name>PropellantBatch</name>
    <message>
        <source>Propellant Analysis</source>
        <translation>Treibstoffanalyse</translation>
    </message>
</context>
<context>
    <name>SectionsDialog</name>
    <message>
        <source>Nozzle Stations</source>
        <translation>Düsenquerschnitte</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Clear log before start analysis</source>
        <translation>Protokoll vor dem Start der Analyse leeren</translation>
    </message>
    <message>
        <source>Output units:</source>
        <translation>Ausgabeeinheiten:</translation>
    </message>
    <message>
        <source>Check Zorvan website for updates</source>
        <translation>Auf der Zorvan-Website nach Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>Once per:</source>
        <translation>Einmal pro:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ThermalAnalysis</name>
    <message>
        <source>Thermal Analysis</source>
        <translation>Thermische Analyse</translation>
    </message>
    <message>
        <source>Heat Transfer Parameters</source>
        <translation>Wärmeübergangsparameter</translation>
    </message>
    <message>
        <source>Thrust Chamber Cooling</source>
        <translation>Brennkammerkühlung</translation>
    </message>
</context>
<context>
    <name>ThermoBatch</name>
    <message>
        <source>Nested Analysis</source>
        <translation>Verschachtelte Analyse</translation>
    </message>
</context>
<context>
    <name>ThermoModel</name>
    <message>
        <source>Nozzle Flow Model</source>
        <translation>Düsenströmungsmodell</translation>
    </message>
    <message>
        <source>Nozzle conditions</source>
        <translation>Düsenbedingungen</translation>
    </message>
    <message>
        <source>Nozzle Shape and Efficiencies</source>
        <translation>Düsenform und Wirkungsgrade</translation>
    </message>
</context>
<context>
    <name>ThermoPerformance</name>
    <message>
        <source>Chamber Performance</source>
        <translation>Brennkammerleistung</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Sea level</source>
        <translation>Meereshöhe</translation>
    </message>
    <message>
        <source>Optimum expansion</source>
        <translation>Optimale Expansion</translation>
    </message>
    <message>
        <source>Vacuum</source>
        <translation>Vakuum</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Theoretical (ideal) performance</source>
        <translation>Theoretische (ideale) Leistung</translation>
    </message>
    <message>
        <source>Characteristic velocity</source>
        <translation>Charakteristische Geschwindigkeit</translation>
    </message>
    <message>
        <source>Specific impulse</source>
        <translation>Spezifischer Impuls</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Could not load configuration file %1</source>
        <translation>Die Projektdatei %1 konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Loading thermodynamics data from %1</source>
        <translation>Thermodynamische Daten werden aus %1 geladen</translation>
    </message>
    <message>
        <source>Could not load thermodynamics data from %1</source>
        <translation>Die thermodynamischen Daten aus %1 konnten nicht geladen werden</translation>
    </message>
    <message>
        <source>Loading properties data from %1</source>
        <translation>Stoffeigenschaften werden aus %1 geladen</translation>
    </message>
    <message>
        <source>Could not load properties data from %1</source>
        <translation>Die Stoffeigenschaften aus %1 konnten nicht geladen werden</translation>
    </message>
    <message>
        <source>Loading transport properties data from %1</source>
        <translation>Transporteigenschaften werden aus %1 geladen</translation>
    </message>
    <message>
        <source>Could not load transport properties data from %1</source>
        <translation>Die Transporteigenschaften aus %1 konnten nicht geladen werden</translation>
    </message>
    <message>
        <source>Loading user-defined thermodynamics data from %1</source>
        <translation>Benutzerdefinierte thermodynamische Daten werden aus %1 geladen</translation>
    </message>
    <message>
        <source>Could not load user-defined thermodynamics data from %1</source>
        <translation>Die benutzerdefinierten thermodynamischen Daten aus %1 konnten nicht geladen werden</translation>
    </message>
    <message>
        <source>Loading user-defined properties data from %1</source>
        <translation>Benutzerdefinierte Stoffeigenschaften werden aus %1 geladen</translation>
    </message>
    <message>
        <source>Could not load user-defined properties data from %1</source>
        <translation>Die benutzerdefinierten Stoffeigenschaften aus %1 konnten nicht geladen werden</translation>
    </message>
</context>
</TS>
