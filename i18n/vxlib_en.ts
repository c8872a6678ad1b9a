<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>Animate</name>
    <message>
        <source>Die Animation &quot;%1&quot; wurde nicht gefunden.</source>
        <translation>The animation &quot;%1&quot; was not found.</translation>
    </message>
</context>
<context>
    <name>ColorPal</name>
    <message>
        <source>Farbe konnte nicht zugewiesen werden. Nur Benutzer-Paletten können geändert werden.</source>
        <translation>The colour could not be assigned. Only user palettes can be changed.</translation>
    </message>
    <message>
        <source>Farbe konnte nicht zugewiesen werden. Bitte wählen Sie zuerst eine Farbe aus der Palette aus, die Sie ersetzen möchten.</source>
        <translation>The colour could not be assigned. Please first choose the colour in the palette that you want to replace.</translation>
    </message>
</context>
<context>
    <name>ColorPickerButton</name>
    <message>
        <source>Weitere Farben...</source>
        <translation>More colours...</translation>
    </message>
</context>
<context>
    <name>Info</name>
    <message>
        <source>Info über...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Hilfe per Fernwartung anfordern</source>
        <translation>Request help by remote support</translation>
    </message>
    <message>
        <source>Lumora GmbH &amp; Co. KG, Sitz Musterstadt, Amtsgericht Musterstadt HRA 1234
Persönlich haftende Gesellschafterin: Lumora Verwaltungs-GmbH, Sitz Musterstadt,
Geschäftsführer: Max Mustermann, Amtsgericht Musterstadt HRB 5678</source>
        <translation>Lumora GmbH &amp; Co. KG, registered office Musterstadt, Local Court Musterstadt HRA 1234
General partner: Lumora Verwaltungs-GmbH, registered office Musterstadt,
Managing director: Max Mustermann, Local Court Musterstadt HRB 5678</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Copyright © %1</source>
        <translation>Copyright © %1</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Fortschritt</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Bitte warten...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Wirklich abbrechen?</source>
        <translation>Really cancel?</translation>
    </message>
</context>
<context>
    <name>ProgressText</name>
    <message>
        <source>Verstrichen: %1%4%2%%4Restzeit: %3</source>
        <translation>Elapsed: %1%4%2%%4Remaining: %3</translation>
    </message>
</context>
<context>
    <name>Proxy</name>
    <message>
        <source>Proxy-Einstellungen</source>
        <translation>Proxy settings</translation>
    </message>
    <message>
        <source>Keinen Proxy-Server verwenden</source>
        <translation>Use no proxy server</translation>
    </message>
    <message>
        <source>Proxy-Einstellungen automatisch erkennen</source>
        <translation>Detect proxy settings automatically</translation>
    </message>
    <message>
        <source>Folgende Proxy-Einstellungen verwenden:</source>
        <translation>Use these proxy settings:</translation>
    </message>
    <message>
        <source>Proxy-Server</source>
        <translation>Proxy server</translation>
    </message>
    <message>
        <source>Benutzername</source>
        <translation>User name</translation>
    </message>
    <message>
        <source>Passwort</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Mit Benutzername/Passwort anmelden</source>
        <translation>Log in with user name/password</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Das gespeicherte Proxy-Passwort konnte nicht gelesen werden (%1). Bitte geben Sie es neu ein.</source>
        <translation>The stored proxy password could not be read (%1). Please enter it again.</translation>
    </message>
</context>
<context>
    <name>ProxyCipher</name>
    <message>
        <source>Verschlüsselungsfehler: %1</source>
        <translation>Encryption error: %1</translation>
    </message>
</context>
<context>
    <name>RegMaster</name>
    <message>
        <source>OpenKey-Fehler</source>
        <translation>OpenKey error</translation>
    </message>
    <message>
        <source>Unsere Anschrift finden Sie auf unserer Internetseite:</source>
        <translation>You will find our address on our website:</translation>
    </message>
</context>
<context>
    <name>RegMasterDialoge</name>
    <message>
        <source>Die Hilfedatei &quot;%1&quot; existiert nicht.</source>
        <translation>The help file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Die Hilfe konnte nicht angezeigt werden, weil kein Webbrowser gefunden wurde. Öffnen Sie bitte die Datei &quot;%1&quot; in einem Webbrowser.</source>
        <translation>The help could not be shown because no web browser was found. Please open the file &quot;%1&quot; in a web browser.</translation>
    </message>
    <message>
        <source>RegMainKey darf nicht leer sein</source>
        <translation>RegMainKey must not be empty</translation>
    </message>
    <message>
        <source>ProgID darf nicht leer sein!</source>
        <translation>ProgID must not be empty!</translation>
    </message>
</context>
<context>
    <name>VXColor</name>
    <message>
        <source>Farbe in Zwischenablage kopieren</source>
        <translation>Copy the colour to the clipboard</translation>
    </message>
    <message>
        <source>Das Bild &quot;%1&quot; konnte nicht geladen werden. Die Datei ist kein lesbares Bild oder beschädigt.</source>
        <translation>The picture &quot;%1&quot; could not be loaded. The file is not a readable picture or is damaged.</translation>
    </message>
    <message>
        <source>Alle Bilddateien (%1);;Alle Dateien (*)</source>
        <translation>All picture files (%1);;All files (*)</translation>
    </message>
    <message>
        <source>Farbauswahl</source>
        <translation>Colour selection</translation>
    </message>
    <message>
        <source>16,7 Mio. Farben</source>
        <translation>16.7 million colours</translation>
    </message>
    <message>
        <source>256 Farben</source>
        <translation>256 colours</translation>
    </message>
    <message>
        <source>Windows-Paletten</source>
        <translation>Windows palettes</translation>
    </message>
    <message>
        <source>216 Webfarben</source>
        <translation>216 web colours</translation>
    </message>
    <message>
        <source>Zusätzliche Paletten</source>
        <translation>More palettes</translation>
    </message>
    <message>
        <source>Benutzer-Palette</source>
        <translation>User palette</translation>
    </message>
    <message>
        <source>Benutzer-Bild</source>
        <translation>User picture</translation>
    </message>
    <message>
        <source>Harmonische Farbwahl</source>
        <translation>Harmonious colours</translation>
    </message>
    <message>
        <source>8 Farben</source>
        <translation>8 colours</translation>
    </message>
    <message>
        <source>16 Farben</source>
        <translation>16 colours</translation>
    </message>
    <message>
        <source>Grundfarben</source>
        <translation>Basic colours</translation>
    </message>
    <message>
        <source>216 Webfarben (Browser-Safe)</source>
        <translation>216 web colours (browser-safe)</translation>
    </message>
    <message>
        <source>120 Webfarben Namen</source>
        <translation>120 named web colours</translation>
    </message>
    <message>
        <source>Cremefarben</source>
        <translation>Cream colours</translation>
    </message>
    <message>
        <source>Hell.</source>
        <translation>Light.</translation>
    </message>
    <message>
        <source>Sätt.</source>
        <translation>Sat.</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Aktuell</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Aktuelle Farbe als neue Farbe festlegen</source>
        <translation>Make the current colour the new colour</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Standardfarbe als neue Farbe festlegen</source>
        <translation>Make the default colour the new colour</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Hue/Farbton</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>Saturation/Sättigung</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Luminance/Helligkeit</source>
        <translation>Luminance</translation>
    </message>
    <message>
        <source>Yellow/Gelb</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Key plate / Schwarz</source>
        <translation>Key plate / black</translation>
    </message>
    <message>
        <source>Dezimal</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>mit #</source>
        <translation>with #</translation>
    </message>
    <message>
        <source>Farbwert mit vorangestellten #-Zeichen kopieren</source>
        <translation>Copy the colour value with a leading # sign</translation>
    </message>
    <message>
        <source>&amp;Einfangen...</source>
        <translation>&amp;Capture...</translation>
    </message>
    <message>
        <source>Farbe vom Bildschirm per Mausklick einfangen</source>
        <translation>Capture a colour from the screen with a mouse click</translation>
    </message>
    <message>
        <source>Bild &amp;laden...</source>
        <translation>&amp;Load picture...</translation>
    </message>
    <message>
        <source>Bilddatei laden, um aus dieser eine Farbe auszuwählen</source>
        <translation>Load a picture file to choose a colour from it</translation>
    </message>
    <message>
        <source>Zuweisen</source>
        <translation>Assign</translation>
    </message>
    <message>
        <source>Ausgewählte Farbe in Benutzer-Palette einfügen</source>
        <translation>Put the chosen colour into the user palette</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Die angegebene Farbe ist ungültig. Bitte im Format RRGGBB angeben.<byte value="xd"/>
R=Rot, G=Grün, B=Blau. Werte hexadezimal von 0-9 und A-F.</source>
        <translation>The colour given is not valid. Please give it as RRGGBB.<byte value="xd"/>
R=red, G=green, B=blue. Hexadecimal values from 0-9 and A-F.</translation>
    </message>
    <message>
        <source>Die angegebene Farbe ist ungültig. Bitte im Format BBGGRR angeben.<byte value="xd"/>
R=Rot, G=Grün, B=Blau. Werte hexadezimal von 0-9 und A-F.</source>
        <translation>The colour given is not valid. Please give it as BBGGRR.<byte value="xd"/>
R=red, G=green, B=blue. Hexadecimal values from 0-9 and A-F.</translation>
    </message>
    <message>
        <source>Die angegebene Farbe ist ungültig. Bitte als Zahl zwischen 0 und 16777215 angeben.</source>
        <translation>The colour given is not valid. Please give it as a number between 0 and 16777215.</translation>
    </message>
    <message>
        <source>Das Bild &quot;%1&quot; konnte nicht geladen werden.</source>
        <translation>The picture &quot;%1&quot; could not be loaded.</translation>
    </message>
    <message>
        <source>Bild laden</source>
        <translation>Load picture</translation>
    </message>
    <message>
        <source>Farbe vom Bildschirm einfangen</source>
        <translation>Capture a colour from the screen</translation>
    </message>
</context>
<context>
    <name>VXColorDlg</name>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>.IniName darf nicht leer sein</source>
        <translation>.IniName must not be empty</translation>
    </message>
</context>
<context>
    <name>VXColorShot</name>
    <message>
        <source>Die Farbe kann nicht vom Bildschirm eingefangen werden, weil die Arbeitsumgebung keine Bildschirmaufnahme erlaubt (zum Beispiel in manchen Wayland-Sitzungen).<byte value="xd"/>
<byte value="xd"/>
Bitte wählen Sie die Farbe aus einer Palette, oder laden Sie ein Bild mit &quot;Bild laden...&quot;.</source>
        <translation>The colour cannot be captured from the screen because the desktop does not allow screen captures (in some Wayland sessions, for example).<byte value="xd"/>
<byte value="xd"/>
Please choose the colour from a palette, or load a picture with &quot;Load picture...&quot;.</translation>
    </message>
</context>
<context>
    <name>VXLabel</name>
    <message>
        <source>Kopieren</source>
        <translation>Copy</translation>
    </message>
</context>
<context>
    <name>VXOnlineUpdate</name>
    <message>
        <source>Die Proxy-Einstellungen finden Sie unter &quot;Einstellungen | Proxy-Einstellungen&quot;.</source>
        <translation>You will find the proxy settings under &quot;Settings | Proxy settings&quot;.</translation>
    </message>
    <message>
        <source>Neue Versionen von %1 erhalten Sie über die Paketverwaltung Ihres Systems.</source>
        <translation>New versions of %1 come through your system&apos;s package manager.</translation>
    </message>
    <message>
        <source>Versionsdatei-URL nicht angegeben. Wenden Sie sich an den Hersteller.</source>
        <translation>No address of the version file given. Please contact the maker.</translation>
    </message>
    <message>
        <source>Die Übertragung wurde abgebrochen.</source>
        <translation>The transfer was cancelled.</translation>
    </message>
    <message>
        <source>Das Installationsprogramm konnte nicht heruntergeladen werden.</source>
        <translation>The installer could not be downloaded.</translation>
    </message>
    <message>
        <source>Der Download-Ordner &quot;%1&quot; existiert nicht.</source>
        <translation>The download folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht angelegt werden.</source>
        <translation>The file &quot;%1&quot; cannot be created.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht geschrieben werden.</source>
        <translation>The file &quot;%1&quot; could not be written.</translation>
    </message>
    <message>
        <source>Das Installationsprogramm kam nicht über eine sichere Verbindung.</source>
        <translation>The installer did not come over a secure connection.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; konnte nicht angelegt werden.</source>
        <translation>The file &quot;%1&quot; could not be created.</translation>
    </message>
    <message>
        <source>Das Installationsprogramm konnte nicht gestartet werden.</source>
        <translation>The installer could not be started.</translation>
    </message>
</context>
<context>
    <name>VXOnlineUpdateForm</name>
    <message>
        <source>Update-Assistent</source>
        <translation>Update assistant</translation>
    </message>
    <message>
        <source>Automatisch nach neuen Versionen suchen</source>
        <translation>Look for new versions automatically</translation>
    </message>
    <message>
        <source>Proxy-Einstellungen</source>
        <translation>Proxy settings</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Neue Version suchen</source>
        <translation>Look for a new version</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1 Update-Assistent</source>
        <translation>%1 update assistant</translation>
    </message>
    <message>
        <source>Alle 4 Wochen</source>
        <translation>Every 4 weeks</translation>
    </message>
    <message>
        <source>Alle 8 Wochen</source>
        <translation>Every 8 weeks</translation>
    </message>
    <message>
        <source>Ein mal im Jahr</source>
        <translation>Once a year</translation>
    </message>
    <message>
        <source>Herunterladen &amp;&amp; Installieren</source>
        <translation>Download &amp;&amp; install</translation>
    </message>
    <message>
        <source>Suche neue Version. Bitte warten...</source>
        <translation>Looking for a new version. Please wait...</translation>
    </message>
    <message>
        <source>Das Installationsprogramm wird in Ihren Download-Ordner heruntergeladen.</source>
        <translation>The installer is being downloaded into your download folder.</translation>
    </message>
    <message>
        <source>Bild: eigene Zeichnung von Lumora für den Update-Assistenten.</source>
        <translation>Picture: drawn by Lumora for the update assistant.</translation>
    </message>
</context>
<context>
    <name>VXUpdateRules</name>
    <message>
        <source>&lt;FONT color=&quot;clWhite&quot; bgcolor=&quot;clRed&quot;&gt;&lt;b&gt; Fehler &lt;/b&gt;&lt;/font&gt; </source>
        <translation>&lt;FONT color=&quot;clWhite&quot; bgcolor=&quot;clRed&quot;&gt;&lt;b&gt; Error &lt;/b&gt;&lt;/font&gt; </translation>
    </message>
    <message>
        <source>&lt;a href=&quot;%1&quot;&gt;Alternative Download-Möglichkeit öffnen&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;%1&quot;&gt;Open another way to download&lt;/a&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;Sie können die neue Version ohne weitere Kosten nutzen.&lt;/li&gt;</source>
        <translation>&lt;li&gt;You can use the new version at no further cost.&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;&lt;a href=&quot;%1&quot;&gt;Update im Shop bestellen&lt;/a&gt;&lt;/li&gt;</source>
        <translation>&lt;li&gt;&lt;a href=&quot;%1&quot;&gt;Order the update in the shop&lt;/a&gt;&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;Um die neue Version nutzen zu können, bestellen Sie bitte ein Update.&lt;/li&gt;</source>
        <translation>&lt;li&gt;To use the new version, please order an update.&lt;/li&gt;</translation>
    </message>
    <message>
        <source>&lt;li&gt;&lt;a href=&quot;%1&quot;&gt;Was ist neu&lt;/a&gt;&lt;/li&gt;</source>
        <translation>&lt;li&gt;&lt;a href=&quot;%1&quot;&gt;What is new&lt;/a&gt;&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Die &lt;b&gt;neue Version %1&lt;/b&gt; ist verfügbar!&lt;br&gt;&lt;br&gt;Bitte klicken Sie auf &quot;Herunterladen &amp; Installieren&quot; oder:&lt;br&gt;&lt;br&gt;%2</source>
        <translation>The &lt;b&gt;new version %1&lt;/b&gt; is available!&lt;br&gt;&lt;br&gt;Please click &quot;Download &amp; install&quot; or:&lt;br&gt;&lt;br&gt;%2</translation>
    </message>
    <message>
        <source>Ihre Version ist &lt;b&gt;aktuell&lt;/b&gt;.&lt;br&gt;</source>
        <translation>Your version is &lt;b&gt;up to date&lt;/b&gt;.&lt;br&gt;</translation>
    </message>
    <message>
        <source>Der Update-Assistent unterstützt dieses Programm zur Zeit noch nicht. Bitte informieren Sie den Hersteller.</source>
        <translation>The update assistant does not support this program yet. Please let the maker know.</translation>
    </message>
    <message>
        <source>&lt;b&gt;Neuigkeiten&lt;/b&gt;&lt;br&gt;</source>
        <translation>&lt;b&gt;News&lt;/b&gt;&lt;br&gt;</translation>
    </message>
    <message>
        <source>Aus der Adresse &quot;%1&quot; ergibt sich kein gültiger Dateiname.</source>
        <translation>The address &quot;%1&quot; gives no valid file name.</translation>
    </message>
</context>
<context>
    <name>VxHttp</name>
    <message>
        <source>Der Server %1 meldet den Fehler %2%3.</source>
        <translation>The server %1 reports the error %2%3.</translation>
    </message>
    <message>
        <source>Der Server %1 hat die Verbindung abgelehnt.</source>
        <translation>The server %1 refused the connection.</translation>
    </message>
    <message>
        <source>Der Server %1 wurde nicht gefunden.</source>
        <translation>The server %1 was not found.</translation>
    </message>
    <message>
        <source>Der Server %1 hat die Verbindung vorzeitig beendet.</source>
        <translation>The server %1 closed the connection early.</translation>
    </message>
    <message>
        <source>Die sichere Verbindung zu %1 ist fehlgeschlagen: Das Zertifikat des Servers ist nicht vertrauenswürdig (%2).</source>
        <translation>The secure connection to %1 failed: the server&apos;s certificate is not trusted (%2).</translation>
    </message>
    <message>
        <source>Die sichere Verbindung zu %1 ist fehlgeschlagen (%2).</source>
        <translation>The secure connection to %1 failed (%2).</translation>
    </message>
    <message>
        <source>Der Proxy-Server %1 hat die Verbindung abgelehnt.</source>
        <translation>The proxy server %1 refused the connection.</translation>
    </message>
    <message>
        <source>Der Proxy-Server %1 wurde nicht gefunden.</source>
        <translation>The proxy server %1 was not found.</translation>
    </message>
    <message>
        <source>Der Proxy-Server %1 verlangt eine Anmeldung mit gültigem Benutzernamen und Passwort.</source>
        <translation>The proxy server %1 asks for a login with a valid user name and password.</translation>
    </message>
    <message>
        <source>Der Proxy-Server %1 hat die Verbindung beendet.</source>
        <translation>The proxy server %1 closed the connection.</translation>
    </message>
    <message>
        <source>Der Server %1 leitet zu oft weiter.</source>
        <translation>The server %1 redirects too often.</translation>
    </message>
    <message>
        <source>Der Proxy-Server %1 hat die Verbindung abgewiesen (%2).</source>
        <translation>The proxy server %1 turned the connection down (%2).</translation>
    </message>
    <message>
        <source>Die Verbindung zu %1 ist fehlgeschlagen (%2).</source>
        <translation>The connection to %1 failed (%2).</translation>
    </message>
    <message>
        <source>Es läuft bereits eine Übertragung.</source>
        <translation>A transfer is already running.</translation>
    </message>
    <message>
        <source>Die Adresse &quot;%1&quot; ist ungültig.</source>
        <translation>The address &quot;%1&quot; is not valid.</translation>
    </message>
    <message>
        <source>Für den Proxy-Server %1 ist kein Port angegeben.</source>
        <translation>No port is given for the proxy server %1.</translation>
    </message>
    <message>
        <source>Der Port %1 des Proxy-Servers ist ungültig.</source>
        <translation>The proxy server&apos;s port %1 is not valid.</translation>
    </message>
    <message>
        <source>Für sichere Verbindungen fehlt die TLS-Bibliothek (OpenSSL).</source>
        <translation>The TLS library (OpenSSL) for secure connections is missing.</translation>
    </message>
    <message>
        <source>Die Antwort des Servers %1 ist zu groß (mehr als %2 KB); sie wird nicht gelesen.</source>
        <translation>The answer of the server %1 is too large (more than %2 KB); it is not read.</translation>
    </message>
    <message>
        <source>Die empfangenen Daten konnten nicht gespeichert werden.</source>
        <translation>The data received could not be saved.</translation>
    </message>
    <message>
        <source>Der Server %1 antwortet nicht (Zeitüberschreitung nach %2 Sekunden).</source>
        <translation>The server %1 does not answer (timed out after %2 seconds).</translation>
    </message>
    <message>
        <source>Der Server %1 hat nicht innerhalb von %2 Sekunden vollständig geantwortet.</source>
        <translation>The server %1 did not answer in full within %2 seconds.</translation>
    </message>
    <message>
        <source>Der Server %1 liefert zu langsam (weniger als %2 KB in %3 Sekunden).</source>
        <translation>The server %1 delivers too slowly (less than %2 KB in %3 seconds).</translation>
    </message>
    <message>
        <source>Die Übertragung wurde abgebrochen.</source>
        <translation>The transfer was cancelled.</translation>
    </message>
    <message>
        <source>Der Server %1 leitet auf die unsichere Adresse %2 weiter.</source>
        <translation>The server %1 redirects to the insecure address %2.</translation>
    </message>
    <message>
        <source>Die Übertragung von %1 ist unvollständig.</source>
        <translation>The transfer from %1 is incomplete.</translation>
    </message>
    <message>
        <source>Die Proxy-Einstellungen finden Sie in den Windows-Internetoptionen.</source>
        <translation>You will find the proxy settings in the Windows Internet Options.</translation>
    </message>
    <message>
        <source>Es ist der Proxy-Server %1 angegeben. Der Port fehlt jedoch. Entfernen Sie den Proxy-Server oder geben einen Port an. </source>
        <translation>The proxy server %1 is given, but its port is missing. Remove the proxy server or give a port. </translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Ist Ihre Proxy-Server-Einstellung %1:%2 korrekt? </source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Is your proxy server setting %1:%2 right? </translation>
    </message>
</context>
<context>
    <name>VxIni</name>
    <message>
        <source>Fehler beim Speichern der Konfigurationdatei:<byte value="xd"/>
%1</source>
        <translation>Error saving the configuration file:<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>VxIniFileIO</name>
    <message>
        <source>An ihrer Stelle steht keine gewöhnliche Datei (sondern etwa ein Gerät oder eine Pipe); sie wird nicht gelesen.</source>
        <translation>In its place there is no ordinary file (but a device or a pipe, say); it is not read.</translation>
    </message>
    <message>
        <source>Die Datei existiert nicht mehr.</source>
        <translation>The file no longer exists.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht geöffnet werden (fehlende Leserechte?).</source>
        <translation>The file cannot be opened (no permission to read?).</translation>
    </message>
    <message>
        <source>Die Datei ist größer als %1 MB und kann keine Einstellungs-Datei sein.</source>
        <translation>The file is larger than %1 MB and cannot be a settings file.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gelesen werden (%1).</source>
        <translation>The file cannot be read (%1).</translation>
    </message>
    <message>
        <source>Es ist kein Dateiname angegeben.</source>
        <translation>No file name is given.</translation>
    </message>
    <message>
        <source>An ihrer Stelle steht keine gewöhnliche Datei.</source>
        <translation>In its place there is no ordinary file.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht zum Schreiben angelegt werden (%1).</source>
        <translation>The file cannot be created for writing (%1).</translation>
    </message>
    <message>
        <source>Die Datei kann nicht geschrieben werden (%1).</source>
        <translation>The file cannot be written (%1).</translation>
    </message>
    <message>
        <source>Fehler beim Lesen der Einstellungs-Datei &quot;%1&quot;.<byte value="xd"/>
<byte value="xd"/>
ACHTUNG: Wenn Sie diese Meldung schließen oder Abbrechen wählen, werden Ihre Programm-Einstellungen auf den *Auslieferungszustand* zurückgesetzt.<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>Error reading the settings file &quot;%1&quot;.<byte value="xd"/>
<byte value="xd"/>
ATTENTION: If you close this message or choose Cancel, your program settings are reset to the *factory defaults*.<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Fehler beim Speichern der Einstellungs-Datei &quot;%1&quot;.<byte value="xd"/>
<byte value="xd"/>
ACHTUNG: Wenn Sie diese Meldung schließen oder &quot;Abbrechen&quot; wählen, werden Ihre Programm-Einstellungen nicht gespeichert.<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>Error saving the settings file &quot;%1&quot;.<byte value="xd"/>
<byte value="xd"/>
ATTENTION: If you close this message or choose &quot;Cancel&quot;, your program settings are not saved.<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>VxList</name>
    <message>
        <source>Listenindex außerhalb des gültigen Bereichs (%1)</source>
        <translation>List index out of bounds (%1)</translation>
    </message>
</context>
<context>
    <name>VxObjectList</name>
    <message>
        <source>Listenindex außerhalb des gültigen Bereichs (%1)</source>
        <translation>List index out of bounds (%1)</translation>
    </message>
    <message>
        <source>Die Klasse %1 passt nicht zu dieser Liste.</source>
        <translation>The class %1 does not fit this list.</translation>
    </message>
</context>
<context>
    <name>VxPersistent</name>
    <message>
        <source>%1 kann nicht an %2 zugewiesen werden.</source>
        <translation>%1 cannot be assigned to %2.</translation>
    </message>
</context>
<context>
    <name>VxUtilDateTime</name>
    <message>
        <source>Ungültiges Datum: Tag %1, Monat %2, Jahr %3.</source>
        <translation>Invalid date: day %1, month %2, year %3.</translation>
    </message>
    <message>
        <source>Ungültige Uhrzeit: %1:%2:%3.%4.</source>
        <translation>Invalid time: %1:%2:%3.%4.</translation>
    </message>
    <message>
        <source>Format &quot;%1&quot; enthält den Wert &quot;%2&quot; mehrfach.</source>
        <translation>The format &quot;%1&quot; holds the value &quot;%2&quot; more than once.</translation>
    </message>
    <message>
        <source>Format &quot;%1&quot; stimmt nicht mit der Eingabe &quot;%2&quot; überein.</source>
        <translation>The format &quot;%1&quot; does not match the input &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Extrahierter Wert &quot;%1&quot; ist keine Zahl (Format: &quot;%2&quot;).</source>
        <translation>The value taken, &quot;%1&quot;, is not a number (format: &quot;%2&quot;).</translation>
    </message>
    <message>
        <source>Option in Format &quot;%1&quot; nicht abgeschlossen.</source>
        <translation>An option in the format &quot;%1&quot; is not closed.</translation>
    </message>
    <message>
        <source>Format &quot;%1&quot; enthält zu viele Optionen.</source>
        <translation>The format &quot;%1&quot; holds too many options.</translation>
    </message>
</context>
<context>
    <name>VxUtilForms</name>
    <message>
        <source>Zu wenig Speicher.</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>Die Datei wurde nicht gefunden.</source>
        <translation>The file was not found.</translation>
    </message>
    <message>
        <source>Das Verzeichnis wurde nicht gefunden.</source>
        <translation>The folder was not found.</translation>
    </message>
    <message>
        <source>Der Zugriff auf die Datei wurde vom Betriebssystem verweigert.</source>
        <translation>The operating system denied access to the file.</translation>
    </message>
    <message>
        <source>Bibliothek forderte separate Datensegmente für jede Task an.</source>
        <translation>The library asked for separate data segments for each task.</translation>
    </message>
    <message>
        <source>Zuwenig Speicher, um den Vorgang auszuführen.</source>
        <translation>Not enough memory to carry out the operation.</translation>
    </message>
    <message>
        <source>Falsche Windows-Version.</source>
        <translation>Wrong Windows version.</translation>
    </message>
    <message>
        <source>Ungültige ausführbare Datei. Entweder keine Windows-Anwendung oder Fehler in der EXE-Datei.</source>
        <translation>Invalid executable file. Either not a Windows application or an error in the EXE file.</translation>
    </message>
    <message>
        <source>Anwendung für ein anderes Betriebssystem.</source>
        <translation>Application for another operating system.</translation>
    </message>
    <message>
        <source>Anwendung für MS-DOS 4.0.</source>
        <translation>Application for MS-DOS 4.0.</translation>
    </message>
    <message>
        <source>Typ der ausführbaren Datei unbekannt.</source>
        <translation>Unknown type of executable file.</translation>
    </message>
    <message>
        <source>Versuch, eine Real-Mode-Anwendung (für eine frühere Windows-Version) zu laden.</source>
        <translation>Attempt to load a real-mode application (for an earlier Windows version).</translation>
    </message>
    <message>
        <source>Versuch, eine zweite Instanz einer ausführbaren Datei mit mehreren Datensegmenten, die nicht als nur lesbar  gekennzeichnet waren, zu laden.</source>
        <translation>Attempt to load a second instance of an executable file with several data segments that were not marked read-only.</translation>
    </message>
    <message>
        <source>Versuch, eine komprimierte ausführbare Datei zu laden. Die Datei muß dekomprimiert werden, bevor sie geladen werden kann.</source>
        <translation>Attempt to load a compressed executable file. The file must be decompressed before it can be loaded.</translation>
    </message>
    <message>
        <source>Ungültige dynamische Linkbibliothek (DLL). Eine der DLLs, die benötigt wurde, um die Anwendung auszuführen, war beschädigt.</source>
        <translation>Invalid dynamic-link library (DLL). One of the DLLs needed to run the application was damaged.</translation>
    </message>
    <message>
        <source>Anwendung benötigt Windows-32-Bit-Erweiterungen.</source>
        <translation>The application needs Windows 32-bit extensions.</translation>
    </message>
    <message>
        <source>Die Datei-Verknüpfung ist unvollständig oder ungültig.</source>
        <translation>The file association is incomplete or invalid.</translation>
    </message>
    <message>
        <source>Die DDE-Transaktion konnte durch ein Timeout nicht fertiggestellt werden.</source>
        <translation>The DDE transaction could not be completed because it timed out.</translation>
    </message>
    <message>
        <source>Die DDE-Transaktion ist fehlgeschlagen.</source>
        <translation>The DDE transaction failed.</translation>
    </message>
    <message>
        <source>Die DDE-Transaktion nicht fertiggestellt werden, da andere DDE-Transaktionen verarbeitet wurden.</source>
        <translation>The DDE transaction could not be completed because other DDE transactions were being processed.</translation>
    </message>
    <message>
        <source>Es wurde kein Programm gefunden, das Dateien des Typs &quot;%1&quot; ausführen kann.</source>
        <translation>No program was found that can run files of the type &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Die angegebene DLL wurde nicht gefunden.</source>
        <translation>The DLL given was not found.</translation>
    </message>
    <message>
        <source>Fehler %1: Datei konnte nicht ausgeführt werden.</source>
        <translation>Error %1: the file could not be run.</translation>
    </message>
    <message>
        <source>Die Internetadresse &quot;%1&quot; konnte nicht geöffnet werden.<byte value="xd"/>
<byte value="xd"/>
Wenn Sie der Meinung sind, dass diese eine gültige Internetadresse ist, geben Sie diese bitte in die Adresszeile Ihres Internetbrowsers ein. Ansonsten korrigieren Sie die Adresse, wenn möglich.</source>
        <translation>The web address &quot;%1&quot; could not be opened.<byte value="xd"/>
<byte value="xd"/>
If you think it is a valid web address, please type it into the address bar of your web browser. Otherwise correct the address if you can.</translation>
    </message>
</context>
<context>
    <name>VxUtilText</name>
    <message>
        <source>%1 Bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>Der Text ist keine gültige Base64-Kodierung.</source>
        <translation>The text is not valid Base64.</translation>
    </message>
    <message>
        <source>Die Daten konnten nicht geschrieben werden.</source>
        <translation>The data could not be written.</translation>
    </message>
</context>
<context>
    <name>VxXmlIni</name>
    <message>
        <source>Die Datei ist tiefer als %1 Ebenen verschachtelt und kann keine Einstellungs-Datei sein.</source>
        <translation>The file is nested deeper than %1 levels and cannot be a settings file.</translation>
    </message>
    <message>
        <source>Die Datei ist kein gültiges XML-Dokument (Zeile %1, Spalte %2: %3).</source>
        <translation>The file is not a valid XML document (line %1, column %2: %3).</translation>
    </message>
    <message>
        <source>Der Abschnitt ist tiefer als %1 Ebenen verschachtelt und kann in einer XML-Einstellungs-Datei nicht gespeichert werden.</source>
        <translation>The section is nested deeper than %1 levels and cannot be saved in an XML settings file.</translation>
    </message>
    <message>
        <source>Der Schlüssel &quot;%1&quot; kann in einer XML-Einstellungs-Datei nicht gespeichert werden.</source>
        <translation>The key &quot;%1&quot; cannot be saved in an XML settings file.</translation>
    </message>
</context>
<context>
    <name>WindowsVersionInfo</name>
    <message>
        <source>Windows (unbekannte Version)</source>
        <translation>Windows (unknown version)</translation>
    </message>
    <message>
        <source>Fehler bei der Ermittlung der Windows-Version</source>
        <translation>Error finding out the Windows version</translation>
    </message>
</context>
<context>
    <name>Wish</name>
    <message>
        <source>Wünsche/Feedback</source>
        <translation>Wishes/Feedback</translation>
    </message>
    <message>
        <source>Ihnen gefällt %s?</source>
        <translation>Do you like %s?</translation>
    </message>
    <message>
        <source>Zeigen Sie es mit einem Klick!</source>
        <translation>Show it with one click!</translation>
    </message>
    <message>
        <source>Like!</source>
        <translation>Like!</translation>
    </message>
    <message>
        <source>Bewertungsseite öffnen</source>
        <translation>Open the rating page</translation>
    </message>
    <message>
        <source>Ich habe einen Wunsch</source>
        <translation>I have a wish</translation>
    </message>
    <message>
        <source>Ihnen fehlt eine bestimmte Funktion?</source>
        <translation>Are you missing a feature?</translation>
    </message>
    <message>
        <source>Etwas sollte anders funktionieren?</source>
        <translation>Should something work differently?</translation>
    </message>
    <message>
        <source>Wir ändern diese Software nach Ihren Wünschen.</source>
        <translation>We change this software as you wish.</translation>
    </message>
    <message>
        <source>Kontakt mit uns aufnehmen</source>
        <translation>Get in touch with us</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
</TS>
