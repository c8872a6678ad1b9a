<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>CommandLine</name>
    <message>
        <source>Aufruf: siehe tafelix --help</source>
        <translation>Usage: see tafelix --help</translation>
    </message>
    <message>
        <source>Fehler beim Laden der Datei &quot;%1&quot;. %2</source>
        <translation>Error loading the file &quot;%1&quot;. %2</translation>
    </message>
    <message>
        <source>%1 bis %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Größe des Bildes und für jedes der 8 Formate Seitenzahl, Auflösung (dpi) und Qualität als JSON</source>
        <translation>the picture&apos;s size and, for each of the 8 sizes, the number of sheets, resolution (dpi) and quality as JSON</translation>
    </message>
    <message>
        <source>das Bild für ein Format aufteilen und die Teilseiten als JSON ausgeben</source>
        <translation>cut the picture for one size and write the sheets as JSON</translation>
    </message>
    <message>
        <source>das Poster auf einen Drucker oder in eine PDF-Datei drucken</source>
        <translation>print the poster on a printer or into a PDF file</translation>
    </message>
    <message>
        <source>Ausgabeformat als Listenindex I (0 = DIN A4 ... 7 = 8m²-Poster)</source>
        <translation>poster size as list index I (0 = DIN A4 ... 7 = 8 m² poster)</translation>
    </message>
    <message>
        <source>Seite N einer PDF-Datei (Vorgabe 1)</source>
        <translation>page N of a PDF file (default 1)</translation>
    </message>
    <message>
        <source>statt --format: in Originalgröße (1:1) auf so viele Seiten wie nötig, für Bilder mit Größe auf Papier (PDF-Seite, SVG in mm/cm/in/pt, Metadatei)</source>
        <translation>instead of --format: at original size (1:1) on as many sheets as needed, for pictures with a size on paper (PDF page, SVG in mm/cm/in/pt, metafile)</translation>
    </message>
    <message>
        <source>Poster im Querformat; ohne Angabe richtet es sich nach dem Bild (Hochformat, wenn es höher als breit ist)</source>
        <translation>poster in landscape; without it the picture decides (portrait when it is taller than wide)</translation>
    </message>
    <message>
        <source>Poster im Hochformat</source>
        <translation>poster in portrait</translation>
    </message>
    <message>
        <source>Papier der Teilseiten: a4, a3, letter oder legal (Vorgabe a4; mit --printer das Standardpapier des Druckers, wenn es eines davon ist)</source>
        <translation>paper of the sheets: a4, a3, letter or legal (default a4; with --printer the printer&apos;s default paper when it is one of these)</translation>
    </message>
    <message>
        <source>in eine PDF-Datei drucken (Seiten im gewählten Papierformat ohne Druckrand)</source>
        <translation>print into a PDF file (sheets in the chosen paper size without printer margins)</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>auf einem eingerichteten Drucker drucken</source>
        <translation>print on an installed printer</translation>
    </message>
    <message>
        <source>Exemplare je Seite (%1, Vorgabe %2)</source>
        <translation>copies of each sheet (%1, default %2)</translation>
    </message>
    <message>
        <source>zusätzliche Ränder in mm (links, oben, rechts, unten; je %1)</source>
        <translation>extra margins in mm (left, top, right, bottom; each %1)</translation>
    </message>
    <message>
        <source>L,O,R,U</source>
        <translation>L,T,R,B</translation>
    </message>
    <message>
        <source>Breite der Kleberänder in mm (%1, Vorgabe %2)</source>
        <translation>width of the glue strips in mm (%1, default %2)</translation>
    </message>
    <message>
        <source>keine Kleberänder</source>
        <translation>no glue strips</translation>
    </message>
    <message>
        <source>Schnittlinien zeichnen</source>
        <translation>draw cut lines</translation>
    </message>
    <message>
        <source>Farbe von Schnittlinien und Kleberändern (Vorgabe %2)</source>
        <translation>colour of cut lines and glue strips (default %2)</translation>
    </message>
    <message>
        <source>nur diese Teilseiten drucken (Nummern wie in der Seitenliste)</source>
        <translation>print only these sheets (numbers as in the list of sheets)</translation>
    </message>
    <message>
        <source>SPRACHE</source>
        <translation>LANGUAGE</translation>
    </message>
    <message>
        <source>zeigt diese Hilfe</source>
        <translation>shows this help</translation>
    </message>
    <message>
        <source>zeigt die Programmversion</source>
        <translation>shows the program&apos;s version</translation>
    </message>
    <message>
        <source>%1 erwartet eine ganze Zahl von %2, nicht „%3“.</source>
        <translation>%1 expects a whole number from %2, not “%3”.</translation>
    </message>
    <message>
        <source>Nach %1 fehlt der Wert.</source>
        <translation>The value after %1 is missing.</translation>
    </message>
    <message>
        <source>--sheets erwartet Seitennummern wie 1,3-5.</source>
        <translation>--sheets expects sheet numbers such as 1,3-5.</translation>
    </message>
    <message>
        <source>--sheets erwartet Seitennummern wie 1,3-5, nicht „%1“.</source>
        <translation>--sheets expects sheet numbers such as 1,3-5, not “%1”.</translation>
    </message>
    <message>
        <source>--sheets: „%1“ liegt nicht zwischen 1 und %2.</source>
        <translation>--sheets: “%1” is not between 1 and %2.</translation>
    </message>
    <message>
        <source>BILD</source>
        <translation>PICTURE</translation>
    </message>
    <message>
        <source>die Bilddatei</source>
        <translation>the picture file</translation>
    </message>
    <message>
        <source>Unbekannte Option „%1“.</source>
        <translation>Unknown option “%1”.</translation>
    </message>
    <message>
        <source>%1 ist mehrfach angegeben.</source>
        <translation>%1 is given more than once.</translation>
    </message>
    <message>
        <source>Der Name der Bilddatei ist leer.</source>
        <translation>The name of the picture file is empty.</translation>
    </message>
    <message>
        <source>Das Bild kann nicht von der Standardeingabe gelesen werden; bitte geben Sie eine Datei an.</source>
        <translation>The picture cannot be read from standard input; please name a file.</translation>
    </message>
    <message>
        <source>--language erwartet de oder en, nicht „%1“.</source>
        <translation>--language expects de or en, not “%1”.</translation>
    </message>
    <message>
        <source>--info, --tiles und --print schließen einander aus.</source>
        <translation>--info, --tiles and --print exclude each other.</translation>
    </message>
    <message>
        <source>%1 gilt nur für --info, --tiles und --print.</source>
        <translation>%1 applies only to --info, --tiles and --print.</translation>
    </message>
    <message>
        <source>%1 gilt nur für --tiles und --print.</source>
        <translation>%1 applies only to --tiles and --print.</translation>
    </message>
    <message>
        <source>%1 gilt nur für --print.</source>
        <translation>%1 applies only to --print.</translation>
    </message>
    <message>
        <source>Nur eine Bilddatei erlaubt: „%1“.</source>
        <translation>Only one picture file allowed: “%1”.</translation>
    </message>
    <message>
        <source>Die Bilddatei fehlt.</source>
        <translation>The picture file is missing.</translation>
    </message>
    <message>
        <source>--page erwartet eine Seitennummer ab 1, nicht „%1“.</source>
        <translation>--page expects a page number from 1, not “%1”.</translation>
    </message>
    <message>
        <source>--page gilt nur für PDF-Dateien.</source>
        <translation>--page applies only to PDF files.</translation>
    </message>
    <message>
        <source>%1 oder %2</source>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>--paper erwartet %1, nicht „%2“.</source>
        <translation>--paper expects %1, not “%2”.</translation>
    </message>
    <message>
        <source>--format und --original-size schließen einander aus.</source>
        <translation>--format and --original-size exclude each other.</translation>
    </message>
    <message>
        <source>--format fehlt (%1).</source>
        <translation>--format is missing (%1).</translation>
    </message>
    <message>
        <source>--landscape und --portrait schließen einander aus.</source>
        <translation>--landscape and --portrait exclude each other.</translation>
    </message>
    <message>
        <source>--pdf erwartet einen Dateinamen.</source>
        <translation>--pdf expects a file name.</translation>
    </message>
    <message>
        <source>--printer erwartet einen Druckernamen.</source>
        <translation>--printer expects a printer name.</translation>
    </message>
    <message>
        <source>Genau eines von --pdf DATEI und --printer NAME ist anzugeben.</source>
        <translation>Give exactly one of --pdf FILE and --printer NAME.</translation>
    </message>
    <message>
        <source>--margins erwartet vier Werte in mm: links,oben,rechts,unten.</source>
        <translation>--margins expects four values in mm: left,top,right,bottom.</translation>
    </message>
    <message>
        <source>--glue und --no-glue schließen einander aus.</source>
        <translation>--glue and --no-glue exclude each other.</translation>
    </message>
    <message>
        <source>--color erwartet sechs Hexadezimalziffern RRGGBB, nicht „%1“.</source>
        <translation>--color expects six hexadecimal digits RRGGBB, not “%1”.</translation>
    </message>
    <message>
        <source>Tafelix druckt ein Bild als Poster auf Seiten in DIN A4, DIN A3, Letter oder Legal.

Aufruf:
  tafelix [BILD]
      Öffnet den Assistenten (mit BILD im Dateifeld).
  tafelix --info BILD [--paper P] [--page N]
  tafelix --tiles BILD --format I [--landscape|--portrait] [--paper P] [--page N]
  tafelix --print BILD --format I [--landscape|--portrait] (--pdf DATEI | --printer NAME)
          [--paper P] [--page N] [--copies N] [--margins L,O,R,U] [--glue MM | --no-glue] [--cut-lines]
          [--color RRGGBB] [--sheets 1,3-5]
  tafelix --help | --version
      Statt --format I druckt --original-size ein Bild, das seine Größe auf Papier nennt, in
      Originalgröße (1:1) auf so vielen Seiten, wie die Druckbereiche brauchen.

Optionen:
</source>
        <translation>Tafelix prints a picture as a poster on sheets of DIN A4, DIN A3, Letter or Legal.

Usage:
  tafelix [PICTURE]
      Opens the wizard (with PICTURE in the file box).
  tafelix --info PICTURE [--paper P] [--page N]
  tafelix --tiles PICTURE --format I [--landscape|--portrait] [--paper P] [--page N]
  tafelix --print PICTURE --format I [--landscape|--portrait] (--pdf FILE | --printer NAME)
          [--paper P] [--page N] [--copies N] [--margins L,T,R,B] [--glue MM | --no-glue] [--cut-lines]
          [--color RRGGBB] [--sheets 1,3-5]
  tafelix --help | --version
      Instead of --format I, --original-size prints a picture that states its size on paper at
      original size (1:1) on as many sheets as the printable areas need.

Options:
</translation>
    </message>
    <message>
        <source>
Listenindex I der Formate: %1.</source>
        <translation>
List index I of the sizes: %1.</translation>
    </message>
    <message>
        <source>
Auf DIN A3 heißen sie eine DIN-Stufe größer (0 = DIN A3 (eine Seite) ... 7 = 16m²-Poster), auf Letter und Legal nach Seitenzahl und Postergröße (2 = 4 Seiten Letter (43 × 56 cm)).</source>
        <translation>
On DIN A3 they are one DIN size larger (0 = DIN A3 (one sheet) ... 7 = 16 m² poster), on Letter and Legal they are named by sheets and poster size (2 = 4 Letter sheets (43 × 56 cm)).</translation>
    </message>
    <message>
        <source>

Hilfe zum Assistenten: %1</source>
        <translation>

Help on the wizard: %1</translation>
    </message>
    <message>
        <source>

Fortschritt und Meldungen erscheinen auf stderr. Rückgabewert: 0 erfolgreich,
1 Fehler, 2 falscher Aufruf.
</source>
        <translation>

Progress and messages go to stderr. Exit status: 0 success,
1 error, 2 wrong usage.
</translation>
    </message>
    <message>
        <source>Fehler: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Ohne --info, --tiles oder --print öffnet Tafelix den Assistenten.</source>
        <translation>Without --info, --tiles or --print Tafelix opens the wizard.</translation>
    </message>
    <message>
        <source>Der Drucker „%1“ ist nicht vorhanden. Eingerichtet: %2</source>
        <translation>The printer “%1” does not exist. Installed: %2</translation>
    </message>
    <message>
        <source>keiner</source>
        <translation>none</translation>
    </message>
    <message>
        <source>--sheets: Teilseite %1 ist leer.</source>
        <translation>--sheets: sheet %1 is empty.</translation>
    </message>
    <message>
        <source>Fehler beim Drucken: %1</source>
        <translation>Error while printing: %1</translation>
    </message>
    <message>
        <source>Es wurde nichts gedruckt.</source>
        <translation>Nothing was printed.</translation>
    </message>
    <message numerus="yes">
        <source>%n Seite(n) in „%1“ geschrieben.</source>
        <translation>
            <numerusform>%n sheet written to “%1”.</numerusform>
            <numerusform>%n sheets written to “%1”.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Seite(n) an „%1“ übergeben.</source>
        <translation>
            <numerusform>%n sheet sent to “%1”.</numerusform>
            <numerusform>%n sheets sent to “%1”.</numerusform>
        </translation>
    </message>
    <message>
        <source>Für den Assistenten braucht Tafelix eine grafische Oberfläche; es ist keine Anzeige zu finden. Ohne Fenster arbeitet Tafelix mit --info, --tiles und --print (siehe tafelix --help).</source>
        <translation>The wizard needs a graphical desktop, and no display can be found. Without a window Tafelix works with --info, --tiles and --print (see tafelix --help).</translation>
    </message>
    <message>
        <source>Sprache der Texte: de (Deutsch) oder en (Englisch); ohne Angabe die des Systems, im Assistenten die dort gewählte</source>
        <translation>language of the texts: de (German) or en (English); without it the system&apos;s, in the wizard the one chosen there</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>&amp;Wiederholen</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>Poster</name>
    <message>
        <source>Die Bilddatei wurde seit dem Laden verändert.</source>
        <translation>The picture file has changed since it was loaded.</translation>
    </message>
    <message>
        <source>Der Decoder für das Format %1 ließ sich nicht starten.</source>
        <translation>The decoder for the %1 format could not be started.</translation>
    </message>
    <message>
        <source>Die Bilddatei „%1“ kann nicht mehr gelesen werden oder wurde seit dem Laden verändert. Bitte laden Sie das Bild erneut.</source>
        <translation>The picture file “%1” can no longer be read or has changed since it was loaded. Please load the picture again.</translation>
    </message>
    <message>
        <source>eine Seite</source>
        <translation>one sheet</translation>
    </message>
    <message>
        <source>%1 Seiten</source>
        <translation>%1 sheets</translation>
    </message>
    <message>
        <source>DIN A%1 (%2)</source>
        <translation>DIN A%1 (%2)</translation>
    </message>
    <message>
        <source>DIN A0 (%1, 1m²-Poster)</source>
        <translation>DIN A0 (%1, 1 m² poster)</translation>
    </message>
    <message>
        <source>%1m²-Poster (%2)</source>
        <translation>%1 m² poster (%2)</translation>
    </message>
    <message>
        <source>%1 Seite %2 (%3 × %4 cm)</source>
        <translation>%1 %2 sheet (%3 × %4 cm)</translation>
    </message>
    <message>
        <source>%1 Seiten %2 (%3 × %4 cm)</source>
        <translation>%1 %2 sheets (%3 × %4 cm)</translation>
    </message>
    <message>
        <source>Originalgröße (1:1)</source>
        <translation>Original size (1:1)</translation>
    </message>
    <message>
        <source>Die Datei existiert nicht.</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>Der Name bezeichnet keine gewöhnliche Datei (sondern etwa ein Gerät oder eine Pipe); sie wird nicht gelesen.</source>
        <translation>The name is not a regular file (but a device or a pipe, say); it is not read.</translation>
    </message>
    <message>
        <source>Die Datei kann nicht geöffnet werden (fehlende Leserechte?).</source>
        <translation>The file cannot be opened (no permission to read it?).</translation>
    </message>
    <message>
        <source>Die Datei ist beschädigt oder kein gültiges Bild im Format %1.</source>
        <translation>The file is damaged or not a valid %1 picture.</translation>
    </message>
    <message>
        <source>Die Bilddatei ist unvollständig (vorzeitiges Dateiende).</source>
        <translation>The picture file is incomplete (premature end of file).</translation>
    </message>
    <message>
        <source>Die Bilddaten sind mitten im Bild beschädigt; das Bild lässt sich nicht vollständig lesen.</source>
        <translation>The picture data are damaged in the middle of the picture; it cannot be read completely.</translation>
    </message>
    <message>
        <source>Das Bild ist mit %1 × %2 Bildpunkten zu groß für den verfügbaren Arbeitsspeicher.</source>
        <translation>At %1 × %2 pixels the picture is too large for the available memory.</translation>
    </message>
    <message>
        <source>Das Lesen der Bilddatei wurde abgebrochen.</source>
        <translation>Reading the picture file was cancelled.</translation>
    </message>
    <message>
        <source>Nicht ausreichend Speicher zum Laden des Bildes.</source>
        <translation>Not enough memory to load the picture.</translation>
    </message>
    <message>
        <source>Das Bild hat keine Bildpunkte (Breite oder Höhe ist 0).</source>
        <translation>The picture has no pixels (its width or height is 0).</translation>
    </message>
    <message>
        <source>Erzeuge Vorschau...</source>
        <translation>Creating preview...</translation>
    </message>
    <message>
        <source>Nicht ausreichend Speicher für die Vorschau des Bildes.</source>
        <translation>Not enough memory for the picture&apos;s preview.</translation>
    </message>
    <message>
        <source>Vektorgrafik</source>
        <translation>Vector graphic</translation>
    </message>
    <message>
        <source>keine Angabe</source>
        <translation>not known</translation>
    </message>
    <message>
        <source>Schlecht</source>
        <translation>Poor</translation>
    </message>
    <message>
        <source>Mittelmäßig</source>
        <translation>Mediocre</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Gut</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>Sehr gut</source>
        <translation>Very good</translation>
    </message>
    <message>
        <source>Optimal</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Bilddatei aufteilen</source>
        <translation>Cutting the picture file</translation>
    </message>
    <message>
        <source>Vorschau der Druckseiten erstellen...</source>
        <translation>Creating the preview of the sheets...</translation>
    </message>
    <message>
        <source>Fehler beim Verarbeiten des Bildes: Nicht ausreichend Speicher.
<byte value="xd"/>Bitte starten Sie das Programm neu. Sollte dies nicht helfen, kann ein Neustart Ihres Rechners helfen.</source>
        <translation>Error processing the picture: not enough memory.
<byte value="xd"/>Please restart the program. If that does not help, restarting your computer may.</translation>
    </message>
    <message>
        <source>Druckfläche bei %1</source>
        <translation>Printable area on %1</translation>
    </message>
    <message>
        <source>Das Bild nennt keine Größe auf Papier; „%1“ gibt es nur für PDF-Seiten, SVG-Grafiken mit Maßen in mm, cm, in oder pt und Windows-Metadateien.</source>
        <translation>The picture states no size on paper; “%1” exists only for PDF pages, SVG graphics measured in mm, cm, in or pt, and Windows metafiles.</translation>
    </message>
    <message>
        <source>Die Ränder sind zu breit: Auf den Seiten bleibt kein Platz für das Bild. Es wurde nichts aufgeteilt.</source>
        <translation>The margins are too wide: no room is left for the picture on the sheets. Nothing was cut.</translation>
    </message>
    <message>
        <source>In Originalgröße bräuchte das Bild %1 × %2 = %3 Seiten; mehr als %4 werden nicht gedruckt.</source>
        <translation>At original size the picture would need %1 × %2 = %3 sheets; more than %4 are not printed.</translation>
    </message>
    <message>
        <source>Für Papier und Ränder dieses Drucks braucht das Poster in Originalgröße %1 × %2 Seiten. Bitte wählen Sie die Seiten neu aus. Es wurde nichts gedruckt.</source>
        <translation>For the paper and margins of this print the poster at original size needs %1 × %2 sheets. Please choose the sheets again. Nothing was printed.</translation>
    </message>
    <message>
        <source>Für Papier und Ränder dieses Drucks wurde das Poster in Originalgröße neu aufgeteilt: %1 × %2 Seiten.</source>
        <translation>For the paper and margins of this print the poster at original size was cut anew: %1 × %2 sheets.</translation>
    </message>
    <message>
        <source>Die PDF-Datei „%1“ ist die geladene Bilddatei selbst und wird nicht überschrieben. Bitte wählen Sie einen anderen Dateinamen.</source>
        <translation>The PDF file “%1” is the loaded picture file itself and is not overwritten. Please choose another file name.</translation>
    </message>
    <message>
        <source>Die PDF-Datei hat %1 Seite(n); eine Seite %2 gibt es darin nicht.</source>
        <translation>The PDF file has %1 page(s); it has no page %2.</translation>
    </message>
    <message>
        <source>Die PDF-Datei ist mit einem Kennwort geschützt und kann nicht geöffnet werden.</source>
        <translation>The PDF file is protected by a password and cannot be opened.</translation>
    </message>
    <message>
        <source>Die PDF-Datei kann nicht gelesen werden.</source>
        <translation>The PDF file cannot be read.</translation>
    </message>
    <message>
        <source>Die Datei ist leer.</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>Alle Bilddateien (%1)</source>
        <translation>All picture files (%1)</translation>
    </message>
    <message>
        <source>Der Name bezeichnet einen Ordner, keine Bilddatei.</source>
        <translation>The name is a folder, not a picture file.</translation>
    </message>
    <message>
        <source>Der Dateiname hat keine Endung; das Bildformat ist unbekannt.</source>
        <translation>The file name has no extension; the picture&apos;s format is unknown.</translation>
    </message>
    <message>
        <source>Das Dateiformat &quot;%1&quot; wird nicht unterstützt.</source>
        <translation>The file format &quot;%1&quot; is not supported.</translation>
    </message>
    <message>
        <source>Bereite Druckdaten auf...</source>
        <translation>Preparing the print data...</translation>
    </message>
    <message>
        <source>Die Ränder sind zu breit: Auf der Seite bleibt kein Platz für das Bild. Es wurde nichts gedruckt.</source>
        <translation>The margins are too wide: no room is left for the picture on the sheet. Nothing was printed.</translation>
    </message>
    <message>
        <source>Das Bild ist leer. Es wurde nichts gedruckt.</source>
        <translation>The picture is empty. Nothing was printed.</translation>
    </message>
    <message>
        <source>Der Druck wurde abgebrochen. Es wurde nichts gedruckt.</source>
        <translation>The print was cancelled. Nothing was printed.</translation>
    </message>
    <message>
        <source>Fehler beim Druckvorgang: Der Drucker ist evtl. nicht bereit. Bitte versuchen Sie es erneut.</source>
        <translation>Error while printing: the printer may not be ready. Please try again.</translation>
    </message>
    <message>
        <source>&lt;- Kleberand -&gt;</source>
        <translation>&lt;- glue strip -&gt;</translation>
    </message>
    <message>
        <source>10 cm · Bitte nachmessen: Dieser Balken muss genau 10 cm lang sein.</source>
        <translation>10 cm · Please measure: this bar must be exactly 10 cm long.</translation>
    </message>
    <message>
        <source>Die Datei ist mit über %1 MB zu groß für eine Zeichnung im Format %2.</source>
        <translation>At over %1 MB the file is too large for a %2 drawing.</translation>
    </message>
    <message>
        <source>Die komprimierte Zeichnung entpackt sich zu mehr als %1 MB; so große Zeichnungen werden nicht geladen.</source>
        <translation>The compressed drawing unpacks to more than %1 MB; drawings that large are not loaded.</translation>
    </message>
    <message>
        <source>Der Decoder für Windows-Metadateien ließ sich nicht starten.</source>
        <translation>The decoder for Windows metafiles could not be started.</translation>
    </message>
    <message>
        <source>Windows-Metadateien können nicht gelesen werden, weil die Schriften in „%1“ fehlen (Paket fonts-urw-base35).</source>
        <translation>Windows metafiles cannot be read because the fonts in “%1” are missing (package fonts-urw-base35).</translation>
    </message>
    <message>
        <source>Für das Zeichnen der Windows-Metadatei ließ sich keine temporäre Datei anlegen.</source>
        <translation>No temporary file could be created for drawing the Windows metafile.</translation>
    </message>
    <message>
        <source>Die Zeichnung lässt sich nicht in die PDF-Datei übernehmen. Bitte laden Sie das Bild erneut.</source>
        <translation>The drawing cannot be taken into the PDF file. Please load the picture again.</translation>
    </message>
    <message>
        <source>Windows-Metadatei</source>
        <translation>Windows metafile</translation>
    </message>
    <message>
        <source>Erweiterte Windows-Metadatei</source>
        <translation>Enhanced Windows metafile</translation>
    </message>
</context>
<context>
    <name>PrinterDialog</name>
    <message>
        <source>Papierquelle</source>
        <translation>Paper source</translation>
    </message>
    <message>
        <source>Papiersorte</source>
        <translation>Paper type</translation>
    </message>
    <message>
        <source>Druckqualität</source>
        <translation>Print quality</translation>
    </message>
    <message>
        <source>Auflösung</source>
        <translation>Resolution</translation>
    </message>
    <message>
        <source>Beidseitig drucken</source>
        <translation>Two-sided printing</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Aus</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Lange Kante</source>
        <translation>Long edge</translation>
    </message>
    <message>
        <source>Kurze Kante</source>
        <translation>Short edge</translation>
    </message>
    <message>
        <source>Farbig</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Graustufen</source>
        <translation>Greyscale</translation>
    </message>
    <message>
        <source>Automatisch</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Normalpapier</source>
        <translation>Plain paper</translation>
    </message>
    <message>
        <source>Fotopapier</source>
        <translation>Photo paper</translation>
    </message>
    <message>
        <source>Entwurf</source>
        <translation>Draft</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Hoch</source>
        <translation>High</translation>
    </message>
    <message>
        <source>Eigenschaften von „%1“</source>
        <translation>Properties of “%1”</translation>
    </message>
    <message>
        <source>Der Drucker „%1“ bietet keine eigenen Einstellungen an.</source>
        <translation>The printer “%1” offers no settings of its own.</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Printers</name>
    <message>
        <source>Das Drucksystem (CUPS) ist nicht verfügbar.</source>
        <translation>The print system (CUPS) is not available.</translation>
    </message>
    <message>
        <source>Der Drucker ist angehalten.</source>
        <translation>The printer is stopped.</translation>
    </message>
    <message>
        <source>Der Drucker nimmt zurzeit keine Aufträge an.</source>
        <translation>The printer is not accepting jobs at the moment.</translation>
    </message>
    <message>
        <source>Das Drucksystem kennt diesen Drucker nicht (mehr).</source>
        <translation>The print system does not know this printer (any more).</translation>
    </message>
    <message>
        <source>Das Drucksystem erlaubt diesen Auftrag nicht (fehlende Berechtigung oder Anmeldung).</source>
        <translation>The print system does not allow this job (missing permission or login).</translation>
    </message>
    <message>
        <source>Keine Verbindung zum Drucksystem. Läuft der Druckdienst (CUPS)?</source>
        <translation>No connection to the print system. Is the print service (CUPS) running?</translation>
    </message>
    <message>
        <source>Der Drucker ist beschäftigt. Bitte versuchen Sie es später noch einmal.</source>
        <translation>The printer is busy. Please try again later.</translation>
    </message>
    <message>
        <source>Das Drucksystem hat den Auftrag abgelehnt.</source>
        <translation>The print system refused the job.</translation>
    </message>
    <message>
        <source>%1 (Meldung des Drucksystems: %2)</source>
        <translation>%1 (message from the print system: %2)</translation>
    </message>
    <message>
        <source>Während eines Druckauftrags kann der Drucker nicht gewechselt werden.</source>
        <translation>The printer cannot be changed during a print job.</translation>
    </message>
    <message>
        <source>Es ist kein Standarddrucker eingerichtet.</source>
        <translation>No default printer is set up.</translation>
    </message>
    <message>
        <source>Der gewählte Drucker (Nr. %1) ist nicht vorhanden.</source>
        <translation>The chosen printer (no. %1) does not exist.</translation>
    </message>
    <message>
        <source>Die Anzahl der Kopien muss mindestens 1 sein.</source>
        <translation>The number of copies must be at least 1.</translation>
    </message>
    <message>
        <source>Während eines Druckauftrags kann das Papier nicht gewechselt werden.</source>
        <translation>The paper cannot be changed during a print job.</translation>
    </message>
    <message>
        <source>Während eines Druckauftrags kann die Ausrichtung nicht gewechselt werden.</source>
        <translation>The orientation cannot be changed during a print job.</translation>
    </message>
    <message>
        <source>Der Drucker „%1“ ist nicht bereit.</source>
        <translation>The printer “%1” is not ready.</translation>
    </message>
    <message>
        <source>Es läuft bereits ein Druckauftrag.</source>
        <translation>A print job is already running.</translation>
    </message>
    <message>
        <source>Es ist keine PDF-Datei angegeben.</source>
        <translation>No PDF file is given.</translation>
    </message>
    <message>
        <source>„%1“ ist keine gewöhnliche Datei (sondern ein Ordner, ein Gerät oder eine Pipe) und wird nicht überschrieben. Bitte wählen Sie einen anderen Dateinamen.</source>
        <translation>“%1” is not a regular file (but a folder, a device or a pipe) and is not overwritten. Please choose another file name.</translation>
    </message>
    <message>
        <source>Die PDF-Datei „%1“ kann nicht angelegt werden. Bitte prüfen Sie, ob der Ordner existiert und beschreibbar ist.</source>
        <translation>The PDF file “%1” cannot be created. Please check that the folder exists and is writable.</translation>
    </message>
    <message>
        <source>Der Druckauftrag kann nicht angelegt werden: Im Ordner für temporäre Dateien lässt sich nichts schreiben.</source>
        <translation>The print job cannot be created: nothing can be written to the folder for temporary files.</translation>
    </message>
    <message>
        <source>Der Druckauftrag kann nicht begonnen werden.</source>
        <translation>The print job cannot be started.</translation>
    </message>
    <message>
        <source>Es läuft kein Druckauftrag.</source>
        <translation>No print job is running.</translation>
    </message>
    <message>
        <source>Eine neue Seite kann nicht begonnen werden.</source>
        <translation>A new sheet cannot be started.</translation>
    </message>
    <message>
        <source>Die PDF-Datei „%1“ kann nicht gespeichert werden. Ist der Datenträger voll oder schreibgeschützt?</source>
        <translation>The PDF file “%1” cannot be saved. Is the disk full or write-protected?</translation>
    </message>
    <message>
        <source>Der Druckauftrag kann nicht vollständig angelegt werden (%1). Ist der Ordner für temporäre Dateien voll? Es wurde nichts gedruckt.</source>
        <translation>The print job cannot be created completely (%1). Is the folder for temporary files full? Nothing was printed.</translation>
    </message>
    <message>
        <source>Der Druckauftrag konnte nicht an den Drucker „%1“ übergeben werden: %2</source>
        <translation>The print job could not be sent to the printer “%1”: %2</translation>
    </message>
    <message>
        <source>nur ein Teil wurde geschrieben</source>
        <translation>only part of it was written</translation>
    </message>
    <message>
        <source>PDF-Datei</source>
        <translation>PDF file</translation>
    </message>
</context>
<context>
    <name>TChoseFilePage</name>
    <message>
        <source>Willkommen!</source>
        <translation>Welcome!</translation>
    </message>
    <message>
        <source>S&amp;prache:</source>
        <translation>Lan&amp;guage:</translation>
    </message>
    <message>
        <source>Wie das System</source>
        <translation>System&apos;s language</translation>
    </message>
    <message>
        <source>Mit dieser Software können Sie mit Ihrem DIN A4-Drucker Poster, Banner oder ähnliches bis DIN A0 oder Übergröße (8m²) ausdrucken.</source>
        <translation>With this software you can print posters, banners and the like on your DIN A4 printer, up to DIN A0 or even larger (8 m²).</translation>
    </message>
    <message>
        <source>Dazu wird die Bilddatei des Posters auf mehrere DIN A4-Seiten aufgeteilt. Nach dem Druck können die gedruckten Seiten mit einer Schere oder Schneidemaschine geschnitten und mit Klebe oder transparenten Klebeband zusammengeklebt werden.</source>
        <translation>The poster&apos;s picture file is cut into several DIN A4 sheets. After printing, the sheets can be trimmed with scissors or a paper cutter and stuck together with glue or clear adhesive tape.</translation>
    </message>
    <message>
        <source>Ihre Druckgrafik sollte möglichst eine große und hochauflösende Bilddatei sein um optimale Qualität zu erzielen. Wählen Sie diese Datei unten aus und klicken Sie auf Weiter. Die Ränder sind minimal, wenn die Grafik einem DIN-Format entspricht.</source>
        <translation>For the best quality your picture should be a large file with a high resolution. Choose the file below and click Next. The margins are smallest when the picture has the proportions of a DIN size.</translation>
    </message>
    <message>
        <source>Bilddatei</source>
        <translation>Picture file</translation>
    </message>
    <message>
        <source>Datei, die als Poster, Plakat oder Banner gedruckt werden soll</source>
        <translation>File to print as a poster, placard or banner</translation>
    </message>
    <message>
        <source>Auflösung:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Dateigröße:</source>
        <translation>File size:</translation>
    </message>
    <message>
        <source>Seite:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>von %1</source>
        <translation>of %1</translation>
    </message>
</context>
<context>
    <name>TFormatPage</name>
    <message>
        <source>Originalbild</source>
        <translation>Original picture</translation>
    </message>
    <message>
        <source>Druck-Ausgabeformat</source>
        <translation>Poster size</translation>
    </message>
    <message>
        <source>Qualitätsbewertung:</source>
        <translation>Quality rating:</translation>
    </message>
    <message>
        <source> Auflösung:</source>
        <translation> Resolution:</translation>
    </message>
    <message>
        <source>Aufteilung der Seiten</source>
        <translation>Layout of the sheets</translation>
    </message>
    <message>
        <source>Originaldaten</source>
        <translation>Original data</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Verhältnis</source>
        <translation>Proportion</translation>
    </message>
    <message>
        <source>Orientierung der Grafik</source>
        <translation>Orientation of the picture</translation>
    </message>
    <message>
        <source>Hochformat</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Querformat</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Fehler beim Laden der Vorschau.</source>
        <translation>Error loading the preview.</translation>
    </message>
    <message>
        <source>%1 Pixel</source>
        <translation>%1 pixels</translation>
    </message>
    <message>
        <source>k/A</source>
        <translation>n/a</translation>
    </message>
    <message>
        <source>Maßstab 1:1: %1 × %2 mm auf %3 × %4 Seiten</source>
        <translation>Scale 1:1: %1 × %2 mm on %3 × %4 sheets</translation>
    </message>
    <message>
        <source>Maßstab 1:1: %1 × %2 mm. %3</source>
        <translation>Scale 1:1: %1 × %2 mm. %3</translation>
    </message>
    <message>
        <source>Maßstab: %1 % der Originalgröße</source>
        <translation>Scale: %1 % of the original size</translation>
    </message>
    <message>
        <source>Maßstab 1:1: %1 wie das Original</source>
        <translation>Scale 1:1: %1 like the original</translation>
    </message>
    <message>
        <source>%1 wie das Original, wegen der Ränder %2 % groß; genau 1:1 mit „%3“</source>
        <translation>%1 like the original, %2 % because of the margins; exactly 1:1 with “%3”</translation>
    </message>
</context>
<context>
    <name>TMainDlg</name>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>&amp;Weiter</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>&amp;Zurück</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>Datei auswählen...</source>
        <translation>Choose file...</translation>
    </message>
    <message>
        <source>E&amp;xtras...</source>
        <translation>E&amp;xtras...</translation>
    </message>
    <message>
        <source>&amp;Hilfe...</source>
        <translation>&amp;Help...</translation>
    </message>
    <message>
        <source>Nach &amp;neuer Version suchen...</source>
        <translation>Check for a &amp;new version...</translation>
    </message>
    <message>
        <source>Sucht im Internet nach einer neuen Programmversion</source>
        <translation>Looks on the Internet for a new version of the program</translation>
    </message>
    <message>
        <source>&amp;Wünsche/Feedback...</source>
        <translation>&amp;Wishes/feedback...</translation>
    </message>
    <message>
        <source>Wünsche oder Feedback mitteilen...</source>
        <translation>Send wishes or feedback...</translation>
    </message>
    <message>
        <source>&amp;Info über...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Info über...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Alle</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Keine</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Umkehren</source>
        <translation>Invert</translation>
    </message>
    <message>
        <source>Eigenschaften...</source>
        <translation>Properties...</translation>
    </message>
    <message>
        <source>&amp;Passbilder...</source>
        <translation>&amp;Passport photos...</translation>
    </message>
    <message>
        <source>Datei auswählen</source>
        <translation>Choose file</translation>
    </message>
    <message>
        <source>Format festlegen</source>
        <translation>Set size</translation>
    </message>
    <message>
        <source>Seiten auswählen</source>
        <translation>Choose sheets</translation>
    </message>
    <message>
        <source>Drucker und Ränder</source>
        <translation>Printer and margins</translation>
    </message>
    <message>
        <source>Passbilder</source>
        <translation>Passport photos</translation>
    </message>
    <message>
        <source>%1 x %2 Pixel</source>
        <translation>%1 x %2 pixels</translation>
    </message>
    <message>
        <source>%1, %2 x %3 mm</source>
        <translation>%1, %2 x %3 mm</translation>
    </message>
    <message>
        <source>&amp;Drucken</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Bitte geben Sie im Feld &quot;%1&quot; eine existierende Datei an.</source>
        <translation>Please enter an existing file in the box &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Programm beenden?</source>
        <translation>Exit the program?</translation>
    </message>
    <message>
        <source>Bitte warten...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Fehler beim Laden der Datei &quot;%1&quot;. %2</source>
        <translation>Error loading the file &quot;%1&quot;. %2</translation>
    </message>
</context>
<context>
    <name>TPagesPage</name>
    <message>
        <source>Druckseiten</source>
        <translation>Sheets to print</translation>
    </message>
    <message>
        <source>Wählen Sie die Seiten aus, die Sie drucken möchten. </source>
        <translation>Choose the sheets you want to print. </translation>
    </message>
    <message>
        <source>Ausgewählt: </source>
        <translation>Selected: </translation>
    </message>
    <message>
        <source>Auswählen</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Vorschau DIN A4</source>
        <translation>Preview DIN A4</translation>
    </message>
    <message>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Wählen Sie links eine Seite aus</source>
        <translation>Choose a sheet on the left</translation>
    </message>
    <message>
        <source>Vorschau %1</source>
        <translation>Preview %1</translation>
    </message>
    <message>
        <source>Teilseite %1  (%2x%3)</source>
        <translation>Sheet %1  (%2x%3)</translation>
    </message>
</context>
<context>
    <name>TPassPage</name>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Abstand</source>
        <translation>Spacing</translation>
    </message>
    <message>
        <source>Anzahl maximal</source>
        <translation>Maximum number</translation>
    </message>
    <message>
        <source>Anzahl vorhanden</source>
        <translation>Number that fit</translation>
    </message>
    <message>
        <source>Aufteilung</source>
        <translation>Arrangement</translation>
    </message>
    <message>
        <source>Ränder</source>
        <translation>Margins</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Oben</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Rechts</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Unten</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Vorschau DIN A4</source>
        <translation>Preview DIN A4</translation>
    </message>
    <message>
        <source>Vorschau %1</source>
        <translation>Preview %1</translation>
    </message>
    <message>
        <source>Bitte wählen Sie zuerst auf der Seite &quot;Datei auswählen&quot; ein Bild für die Passbilder aus.</source>
        <translation>Please first choose a picture for the passport photos on the page &quot;Choose file&quot;.</translation>
    </message>
    <message>
        <source>Mit diesen Maßen passt kein Passbild auf die Seite. Es wurde nichts gedruckt.</source>
        <translation>With these measurements no passport photo fits on the sheet. Nothing was printed.</translation>
    </message>
</context>
<context>
    <name>TPrintPage</name>
    <message>
        <source>Als PDF-Datei drucken</source>
        <translation>Print as PDF file</translation>
    </message>
    <message>
        <source>PDF-Dateien (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Drucker</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Papier</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Exemplare</source>
        <translation>Copies</translation>
    </message>
    <message>
        <source>Gesamtseiten:</source>
        <translation>Total sheets:</translation>
    </message>
    <message>
        <source>Gewählte Druckgröße:</source>
        <translation>Chosen poster size:</translation>
    </message>
    <message>
        <source>Ränder</source>
        <translation>Margins</translation>
    </message>
    <message>
        <source>&lt;a&gt;Hilfe - Was kann ich hier einstellen?&lt;/a&gt;</source>
        <translation>&lt;a&gt;Help - what can I set here?&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Kleberänder rechts und unten</source>
        <translation>Glue strips right and bottom</translation>
    </message>
    <message>
        <source>mm Breite</source>
        <translation>mm wide</translation>
    </message>
    <message>
        <source>Zusätzliche Ränder</source>
        <translation>Extra margins</translation>
    </message>
    <message>
        <source>Hilfslinen für Schnitte</source>
        <translation>Cut lines</translation>
    </message>
    <message>
        <source>Farbe für Hilfslinien/Kleberänder</source>
        <translation>Colour of cut lines/glue strips</translation>
    </message>
    <message>
        <source>Weitere Farben...</source>
        <translation>More colours...</translation>
    </message>
    <message>
        <source>Druckrand + zusätzlicher Rand</source>
        <translation>Printer margin + extra margin</translation>
    </message>
    <message>
        <source>Rand links</source>
        <translation>Left margin</translation>
    </message>
    <message>
        <source>Rand oben</source>
        <translation>Top margin</translation>
    </message>
    <message>
        <source>Rand rechts</source>
        <translation>Right margin</translation>
    </message>
    <message>
        <source>Rand unten</source>
        <translation>Bottom margin</translation>
    </message>
    <message>
        <source>Der Drucker nennt %1 nicht unter seinen Papierformaten.</source>
        <translation>The printer does not list %1 among its paper sizes.</translation>
    </message>
    <message>
        <source>%1, %2 × %3 Seiten</source>
        <translation>%1, %2 × %3 sheets</translation>
    </message>
    <message>
        <source>Der sogenannte &quot;Druckrand&quot; ist durch den Drucker vorgegeben und kann nicht geändert werden. Einige Drucker benötigen aus technischen Gründen einen Rand um z.B. das Papier festhalten zu können. Sogenannte Fotodrucker können hingegen meist randlos drucken.<byte value="xd"/>
<byte value="xd"/>
Der &quot;zusätzlichen Rand&quot; kann von Ihnen verwendet werden, wenn Sie einen breiteren Rand wünschen. Die von Ihnen eingestellte Randbreite ergibt zusammen mit dem Druckrand die gesamte Randbreite. Den &quot;zusätzlichen Rand&quot; können Sie auf Wunsch deaktivieren.<byte value="xd"/>
<byte value="xd"/>
Kleberänder werden auf Wunsch zusätzlich unten und rechts gedruckt, um das überlappende Zusammenkleben der Seiten zu ermöglichen.</source>
        <translation>The &quot;printer margin&quot; is set by the printer and cannot be changed. Some printers need a margin for technical reasons, for example to hold the paper. Photo printers, on the other hand, can usually print without margins.<byte value="xd"/>
<byte value="xd"/>
Use the &quot;extra margin&quot; if you want a wider margin. The width you set here and the printer margin together make the whole margin. You can switch the &quot;extra margin&quot; off if you like.<byte value="xd"/>
<byte value="xd"/>
If you wish, glue strips are also printed at the bottom and on the right so that the sheets can be glued together overlapping.</translation>
    </message>
    <message>
        <source>Bitte wählen Sie mindestens eine Seite zum Drucken aus!</source>
        <translation>Please choose at least one sheet to print!</translation>
    </message>
    <message>
        <source>Fehler beim Drucken! %1</source>
        <translation>Error while printing! %1</translation>
    </message>
    <message>
        <source>Fehler beim Drucken!</source>
        <translation>Error while printing!</translation>
    </message>
</context>
</TS>
