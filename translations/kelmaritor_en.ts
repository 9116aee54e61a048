<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Accessibility</name>
    <message>
        <source>Bild des Fadenstrahlrohrs</source>
        <translation>Picture of the fine-beam tube</translation>
    </message>
    <message>
        <source>Zeigt Glaskolben, Elektronenkanone und Elektronenstrahl. Ziehen mit gedrückter linker Maustaste dreht die Ansicht, ein Grad je Pixel: waagerecht nach links oder rechts, senkrecht um die x-Achse. Mit der Tastatur dreht man die Ansicht mit den Schiebereglern rechts neben und unter dem Bild.</source>
        <translation>Shows the glass bulb, the electron gun and the electron beam. Dragging with the left mouse button held turns the view, one degree per pixel: horizontally to the left or right, vertically about the x axis. From the keyboard, the view is turned with the sliders beside and below the picture.</translation>
    </message>
    <message>
        <source>Drehung nach links oder rechts in Grad</source>
        <translation>Turn to the left or right in degrees</translation>
    </message>
    <message>
        <source>Schieberegler unter dem Bild. Dreht die Ansicht um die senkrechte Achse, von -180 bis 180 Grad. Pfeiltasten: 1 Grad, Bild auf und Bild ab: 5 Grad, Pos1 und Ende: an das eine oder andere Ende.</source>
        <translation>Slider below the picture. Turns the view about the vertical axis, from -180 to 180 degrees. Arrow keys: 1 degree, Page Up and Page Down: 5 degrees, Home and End: to either end.</translation>
    </message>
    <message>
        <source>Drehung um die x-Achse in Grad</source>
        <translation>Turn about the x axis in degrees</translation>
    </message>
    <message>
        <source>Schieberegler rechts neben dem Bild. Kippt die Ansicht um die waagerechte x-Achse, von -180 bis 180 Grad. Pfeiltasten: 1 Grad, Bild auf und Bild ab: 5 Grad, Pos1 und Ende: an das eine oder andere Ende.</source>
        <translation>Slider to the right of the picture. Tilts the view about the horizontal x axis, from -180 to 180 degrees. Arrow keys: 1 degree, Page Up and Page Down: 5 degrees, Home and End: to either end.</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Ansicht, Darstellung und Parameter des Versuchs.</source>
        <translation>View, display and parameters of the experiment.</translation>
    </message>
    <message>
        <source>Ansicht zurücksetzen</source>
        <translation>Reset the view</translation>
    </message>
    <message>
        <source>Setzt beide Drehungen der Ansicht auf 0 Grad.</source>
        <translation>Sets both turns of the view to 0 degrees.</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Informationsseite und Programmende.</source>
        <translation>Information page and end of the program.</translation>
    </message>
    <message>
        <source>Informationsseite</source>
        <translation>Information page</translation>
    </message>
    <message>
        <source>Erklärt den Versuch; sie liegt über dem Bild, bis sie geschlossen wird.</source>
        <translation>Explains the experiment; it lies over the picture until it is closed.</translation>
    </message>
    <message>
        <source>Zeichen des Programms: ein Elektron auf seiner Kreisbahn</source>
        <translation>The program&apos;s sign: an electron on its circular path</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Drehung des Bildes um die x-Achse und nach links oder rechts, in Grad.</source>
        <translation>Turn of the picture about the x axis and to the left or right, in degrees.</translation>
    </message>
    <message>
        <source>Darstellung</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Koordinatensystem, Würfel und Dicke des Elektronenstrahls.</source>
        <translation>Coordinate system, cube and width of the electron beam.</translation>
    </message>
    <message>
        <source>Parameter</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung, magnetische Flussdichte und Winkel der Elektronenkanone. Jede Änderung berechnet den Elektronenstrahl neu.</source>
        <translation>Accelerating voltage, magnetic flux density and angle of the electron gun. Every change computes the electron beam anew.</translation>
    </message>
    <message>
        <source>Drehung um die x-Achse (Anzeige) in Grad</source>
        <translation>Turn about the x axis (display) in degrees</translation>
    </message>
    <message>
        <source>Zeigt die Stellung des Schiebereglers rechts neben dem Bild.</source>
        <translation>Shows the position of the slider to the right of the picture.</translation>
    </message>
    <message>
        <source>Drehung nach links oder rechts (Anzeige) in Grad</source>
        <translation>Turn to the left or right (display) in degrees</translation>
    </message>
    <message>
        <source>Zeigt die Stellung des Schiebereglers unter dem Bild.</source>
        <translation>Shows the position of the slider below the picture.</translation>
    </message>
    <message>
        <source>Koordinatensystem anzeigen</source>
        <translation>Show the coordinate system</translation>
    </message>
    <message>
        <source>Blendet ein Koordinatensystem mit Zentimeterteilung ein. Solange es angezeigt wird, lassen sich seine Achsen einzeln wählen.</source>
        <translation>Shows a coordinate system with centimetre ticks. While it is shown, its axes can be chosen one by one.</translation>
    </message>
    <message>
        <source>x-Achse anzeigen</source>
        <translation>Show the x axis</translation>
    </message>
    <message>
        <source>Achse des Koordinatensystems.</source>
        <translation>Axis of the coordinate system.</translation>
    </message>
    <message>
        <source>y-Achse anzeigen</source>
        <translation>Show the y axis</translation>
    </message>
    <message>
        <source>z-Achse anzeigen</source>
        <translation>Show the z axis</translation>
    </message>
    <message>
        <source>Achse des Koordinatensystems, in Richtung des Magnetfelds.</source>
        <translation>Axis of the coordinate system, along the magnetic field.</translation>
    </message>
    <message>
        <source>Würfel anzeigen</source>
        <translation>Show the cube</translation>
    </message>
    <message>
        <source>Zeichnet den Drahtwürfel um den Glaskolben.</source>
        <translation>Draws the wire cube around the glass bulb.</translation>
    </message>
    <message>
        <source>Dicke des Elektronenstrahls: 1 Pixel</source>
        <translation>Width of the electron beam: 1 pixel</translation>
    </message>
    <message>
        <source>Dicke des Elektronenstrahls: 2 Pixel</source>
        <translation>Width of the electron beam: 2 pixels</translation>
    </message>
    <message>
        <source>Dicke des Elektronenstrahls: 3 Pixel</source>
        <translation>Width of the electron beam: 3 pixels</translation>
    </message>
    <message>
        <source>Dicke des Elektronenstrahls: 4 Pixel</source>
        <translation>Width of the electron beam: 4 pixels</translation>
    </message>
    <message>
        <source>Dicke des Elektronenstrahls: 5 Pixel</source>
        <translation>Width of the electron beam: 5 pixels</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung (Anzeige) in Volt</source>
        <translation>Accelerating voltage (display) in volts</translation>
    </message>
    <message>
        <source>Zeigt die Beschleunigungsspannung U a.</source>
        <translation>Shows the accelerating voltage U a.</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung in Volt</source>
        <translation>Accelerating voltage in volts</translation>
    </message>
    <message>
        <source>Von 10 bis 400 Volt. Pfeiltasten: 1 Volt, Bild auf und Bild ab: 5 Volt, Pos1 und Ende: an das eine oder andere Ende. Jede Änderung berechnet den Elektronenstrahl neu.</source>
        <translation>From 10 to 400 volts. Arrow keys: 1 volt, Page Up and Page Down: 5 volts, Home and End: to either end. Every change computes the electron beam anew.</translation>
    </message>
    <message>
        <source>Magnetische Flussdichte (Anzeige) in Tesla</source>
        <translation>Magnetic flux density (display) in tesla</translation>
    </message>
    <message>
        <source>Zeigt die magnetische Flussdichte B.</source>
        <translation>Shows the magnetic flux density B.</translation>
    </message>
    <message>
        <source>Flussdichte auf null setzen</source>
        <translation>Set the flux density to zero</translation>
    </message>
    <message>
        <source>Setzt die magnetische Flussdichte auf 0 Tesla; der Strahl verläuft dann gerade.</source>
        <translation>Sets the magnetic flux density to 0 tesla; the beam then runs straight.</translation>
    </message>
    <message>
        <source>Magnetische Flussdichte in Tesla</source>
        <translation>Magnetic flux density in tesla</translation>
    </message>
    <message>
        <source>Von -0,005 bis 0,005 Tesla. Pfeiltasten: 5 Mikrotesla, Bild auf und Bild ab: 25 Mikrotesla, Pos1 und Ende: an das eine oder andere Ende. Jede Änderung berechnet den Elektronenstrahl neu.</source>
        <translation>From -0.005 to 0.005 tesla. Arrow keys: 5 microtesla, Page Up and Page Down: 25 microtesla, Home and End: to either end. Every change computes the electron beam anew.</translation>
    </message>
    <message>
        <source>Winkel der Elektronenkanone (Anzeige) in Grad</source>
        <translation>Angle of the electron gun (display) in degrees</translation>
    </message>
    <message>
        <source>Zeigt den Winkel der Elektronenkanone gegen die Senkrechte.</source>
        <translation>Shows the angle of the electron gun against the vertical.</translation>
    </message>
    <message>
        <source>Winkel auf null setzen</source>
        <translation>Set the angle to zero</translation>
    </message>
    <message>
        <source>Setzt den Winkel der Elektronenkanone auf 0 Grad.</source>
        <translation>Sets the angle of the electron gun to 0 degrees.</translation>
    </message>
    <message>
        <source>Winkel der Elektronenkanone in Grad</source>
        <translation>Angle of the electron gun in degrees</translation>
    </message>
    <message>
        <source>Winkel gegen die Senkrechte, von -90 bis 90 Grad. Pfeiltasten: 0,1 Grad, Bild auf und Bild ab: 0,5 Grad, Pos1 und Ende: an das eine oder andere Ende. Jede Änderung berechnet den Elektronenstrahl neu.</source>
        <translation>Angle against the vertical, from -90 to 90 degrees. Arrow keys: 0.1 degree, Page Up and Page Down: 0.5 degrees, Home and End: to either end. Every change computes the electron beam anew.</translation>
    </message>
    <message>
        <source>Informationsseite schließen</source>
        <translation>Close the information page</translation>
    </message>
    <message>
        <source>Schließt die Informationsseite und zeigt wieder das Bild.</source>
        <translation>Closes the information page and shows the picture again.</translation>
    </message>
    <message>
        <source>Informationsseite öffnen</source>
        <translation>Open the information page</translation>
    </message>
    <message>
        <source>Zeigt über dem Bild eine Seite, die den Versuch erklärt.</source>
        <translation>Shows a page over the picture that explains the experiment.</translation>
    </message>
    <message>
        <source>Programm beenden</source>
        <translation>End the program</translation>
    </message>
    <message>
        <source>Beendet das Programm sofort, ohne Rückfrage.</source>
        <translation>Ends the program at once, without a question.</translation>
    </message>
    <message>
        <source>Informationsseite: Kelmaritor</source>
        <translation>Information page: Kelmaritor</translation>
    </message>
    <message>
        <source>In einem Glaskolben mit wenig Wasserstoffgas erzeugt eine Elektronenkanone einen schmalen, gut gebündelten Elektronenstrahl. Er wird sichtbar, weil die Elektronen die Gasmoleküle auf ihrem Weg zum Leuchten anregen. Ein Helmholtz-Spulenpaar erzeugt ein homogenes Magnetfeld senkrecht zu der Ebene, in der sich die Elektronen bewegen. Das Programm berechnet in kleinen Zeitschritten immer wieder neu Beschleunigung, Geschwindigkeit und Ort der Elektronen. Einstellbar sind die Beschleunigungsspannung U a, die magnetische Flussdichte B und der Winkel Phi der Elektronenkanone gegen die Senkrechte. Die ganze Anordnung lässt sich um zwei Achsen drehen, so dass die räumliche Lage des Strahls erkennbar wird. Für eine quantitative Auswertung kann ein Koordinatensystem eingeblendet werden; die Teilstriche auf seinen Achsen bilden eine Zentimeterskala.</source>
        <translation>In a glass bulb with a little hydrogen gas, an electron gun produces a narrow, well-focused electron beam. It becomes visible because the electrons make the gas molecules along their way glow. A pair of Helmholtz coils produces a homogeneous magnetic field at right angles to the plane in which the electrons move. The program computes the acceleration, velocity and position of the electrons anew in small time steps. The accelerating voltage U a, the magnetic flux density B and the angle phi of the electron gun against the vertical can be set. The whole arrangement can be turned about two axes, so that the position of the beam in space becomes visible. For a quantitative evaluation a coordinate system can be shown; the tick marks on its axes form a centimetre scale.</translation>
    </message>
    <message>
        <source>Messmarken anzeigen</source>
        <translation>Show the diameter marks</translation>
    </message>
    <message>
        <source>Zeigt im Glaskolben Marken bei 4, 6, 8 und 10 cm Abstand von der Elektronenkanone. Trifft der Strahl eine Marke, ist der Durchmesser seiner Kreisbahn die Zahl an der Marke.</source>
        <translation>Shows marks in the glass bulb at 4, 6, 8 and 10 cm from the electron gun. When the beam meets a mark, the diameter of its circle is the number at the mark.</translation>
    </message>
    <message>
        <source>Messung der spezifischen Ladung öffnen</source>
        <translation>Open the measurement of the specific charge</translation>
    </message>
    <message>
        <source>Öffnet das Fenster zur Messung von e/m: aktuelle Werte, Spulenpaar, Messwerttabelle und Diagramm. Tastenkürzel Strg+M. Strg+S speichert das Bild, Strg+C kopiert es.</source>
        <translation>Opens the window for measuring e/m: current values, coil pair, table of readings and plot. Shortcut Ctrl+M. Ctrl+S saves the picture, Ctrl+C copies it.</translation>
    </message>
    <message>
        <source>Messung der spezifischen Ladung e/m</source>
        <translation>Measuring the specific charge e/m</translation>
    </message>
    <message>
        <source>Helmholtz-Spulenpaar</source>
        <translation>Pair of Helmholtz coils</translation>
    </message>
    <message>
        <source>Spulenpaar</source>
        <translation>Coil pair</translation>
    </message>
    <message>
        <source>130 Windungen mit 150 mm Radius, 124 Windungen mit 147,5 mm Radius oder eigene Werte.</source>
        <translation>130 turns with a radius of 150 mm, 124 turns with a radius of 147.5 mm, or values of your own.</translation>
    </message>
    <message>
        <source>Windungszahl je Spule</source>
        <translation>Turns per coil</translation>
    </message>
    <message>
        <source>Eine ganze Zahl von 1 bis 10000; nur bei eigenen Werten änderbar.</source>
        <translation>A whole number from 1 to 10000; can be changed only for values of your own.</translation>
    </message>
    <message>
        <source>Spulenradius in Millimeter</source>
        <translation>Coil radius in millimetres</translation>
    </message>
    <message>
        <source>Von 10 bis 1000 mm, höchstens drei Nachkommastellen; nur bei eigenen Werten änderbar.</source>
        <translation>From 10 to 1000 mm, at most three decimals; can be changed only for values of your own.</translation>
    </message>
    <message>
        <source>Hinweis zu den Spulendaten</source>
        <translation>Note on the coil data</translation>
    </message>
    <message>
        <source>Aktuelle Werte</source>
        <translation>Current values</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung</source>
        <translation>Accelerating voltage</translation>
    </message>
    <message>
        <source>Magnetische Flussdichte</source>
        <translation>Magnetic flux density</translation>
    </message>
    <message>
        <source>Spulenstrom</source>
        <translation>Coil current</translation>
    </message>
    <message>
        <source>Durchmesser der Bahn</source>
        <translation>Diameter of the path</translation>
    </message>
    <message>
        <source>Spezifische Ladung e/m</source>
        <translation>Specific charge e/m</translation>
    </message>
    <message>
        <source>Messwert übernehmen</source>
        <translation>Take the reading</translation>
    </message>
    <message>
        <source>Trägt U, I, B, d und e/m als neue Zeile in die Tabelle ein; nur bei geschlossener Bahn möglich.</source>
        <translation>Enters U, I, B, d and e/m as a new row of the table; only while the path is closed.</translation>
    </message>
    <message>
        <source>Messwerttabelle</source>
        <translation>Table of readings</translation>
    </message>
    <message>
        <source>Entf entfernt die gewählte Zeile.</source>
        <translation>Delete removes the chosen row.</translation>
    </message>
    <message>
        <source>Gewählte Zeile entfernen</source>
        <translation>Remove the chosen row</translation>
    </message>
    <message>
        <source>Tabelle leeren</source>
        <translation>Clear the table</translation>
    </message>
    <message>
        <source>Tabelle als CSV-Datei speichern</source>
        <translation>Save the table as a CSV file</translation>
    </message>
    <message>
        <source>Tabelle in die Zwischenablage kopieren</source>
        <translation>Copy the table to the clipboard</translation>
    </message>
    <message>
        <source>Als Text mit Tabulatoren zwischen den Werten.</source>
        <translation>As text with tabs between the values.</translation>
    </message>
    <message>
        <source>Auswertung</source>
        <translation>Evaluation</translation>
    </message>
    <message>
        <source>Mittelwert, Standardabweichung und Abweichung vom Literaturwert.</source>
        <translation>Mean, standard deviation and deviation from the textbook value.</translation>
    </message>
    <message>
        <source>Diagramm 2U über (r·B)²</source>
        <translation>Plot of 2U over (r·B)²</translation>
    </message>
    <message>
        <source>Die Steigung der Ursprungsgeraden durch die Messpunkte ist e/m.</source>
        <translation>The slope of the line through the origin and the readings is e/m.</translation>
    </message>
    <message>
        <source>Elektron zeigen</source>
        <translation>Show electron</translation>
    </message>
    <message>
        <source>Zeigt das Elektron als hellen Punkt, der den Elektronenstrahl entlangläuft. Jede Änderung eines Parameters lässt es wieder an der Elektronenkanone beginnen.</source>
        <translation>Shows the electron as a bright dot running along the electron beam. Every change of a parameter starts it again at the electron gun.</translation>
    </message>
    <message>
        <source>Elektron anhalten oder laufen lassen</source>
        <translation>Stop the electron or let it run</translation>
    </message>
    <message>
        <source>Die Leertaste hält das Elektron an oder lässt es weiterlaufen.</source>
        <translation>The space bar stops the electron or lets it run on.</translation>
    </message>
    <message>
        <source>Geschwindigkeit des Elektrons</source>
        <translation>Speed of the electron</translation>
    </message>
    <message>
        <source>Zeitlupe einfach, vierfach oder sechzehnfach; einfach braucht das Elektron bei den Startwerten etwa drei Sekunden für einen Umlauf. Pfeiltasten wählen.</source>
        <translation>Slow motion once, four or sixteen times as fast; at once the electron takes about three seconds for one turn at the start values. The arrow keys choose.</translation>
    </message>
    <message>
        <source>Bild im Vollbild</source>
        <translation>Picture full screen</translation>
    </message>
    <message>
        <source>Zeigt nur das Bild, so groß wie möglich, und darunter die Werte der Anzeigen. Die Pfeiltasten und Ziehen mit gedrückter linker Maustaste drehen die Ansicht; Esc, F11 oder ein Doppelklick kehren zum Fenster zurück.</source>
        <translation>Shows the picture alone, as large as possible, with the displayed values below it. The arrow keys and dragging with the left mouse button held turn the view; Esc, F11 or a double-click return to the window.</translation>
    </message>
    <message>
        <source>Bild des Fadenstrahlrohrs im Vollbild</source>
        <translation>Picture of the fine-beam tube, full screen</translation>
    </message>
    <message>
        <source>Regler im Vollbild</source>
        <translation>Controls in full screen</translation>
    </message>
    <message>
        <source>Erscheint, wenn die Maus bewegt oder das Bild angetippt wird, und verschwindet nach einigen Sekunden wieder. Die Leertaste hält das Elektron an oder lässt es weiterlaufen.</source>
        <translation>Appears when the mouse moves or the picture is tapped, and disappears again after a few seconds. The space bar pauses the electron or lets it run on.</translation>
    </message>
    <message>
        <source>Winkel der Elektronenkanone</source>
        <translation>Angle of the electron gun</translation>
    </message>
    <message>
        <source>Werte der Anzeigen</source>
        <translation>Displayed values</translation>
    </message>
    <message>
        <source>Bahn geschlossen</source>
        <translation>Beam closed</translation>
    </message>
    <message>
        <source>Bahnform und Formel für e/m</source>
        <translation>Shape of the beam and formula of e/m</translation>
    </message>
    <message>
        <source>Pfeil der Geschwindigkeit v anzeigen</source>
        <translation>Show the arrow of the velocity v</translation>
    </message>
    <message>
        <source>Zeigt am Elektron einen Pfeil in Richtung seiner Geschwindigkeit, entlang des Strahls. Nur solange das Elektron gezeigt wird.</source>
        <translation>Shows an arrow at the electron in the direction of its velocity, along the beam. Only while the electron is shown.</translation>
    </message>
    <message>
        <source>Pfeil des Magnetfelds B anzeigen</source>
        <translation>Show the arrow of the magnetic field B</translation>
    </message>
    <message>
        <source>Zeigt am Elektron einen Pfeil in Richtung des Magnetfelds, parallel zum roten Feldpfeil. Nur solange das Elektron gezeigt wird.</source>
        <translation>Shows an arrow at the electron in the direction of the magnetic field, parallel to the red field arrow. Only while the electron is shown.</translation>
    </message>
    <message>
        <source>Pfeil der Kraft F anzeigen</source>
        <translation>Show the arrow of the force F</translation>
    </message>
    <message>
        <source>Zeigt am Elektron einen Pfeil in Richtung der Lorentzkraft, senkrecht zu Geschwindigkeit und Magnetfeld, zum Mittelpunkt der Kreisbahn. Nur solange das Elektron gezeigt wird.</source>
        <translation>Shows an arrow at the electron in the direction of the Lorentz force, at right angles to velocity and magnetic field, towards the centre of the circular path. Only while the electron is shown.</translation>
    </message>
    <message>
        <source>Link kopieren</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>Kopiert den Aufbau als Link, mit der Adresse der Seite, wenn eine eingestellt ist. Tastenkürzel Strg+L.</source>
        <translation>Copies the apparatus as a link, with the address of the page when one is set. Shortcut Ctrl+L.</translation>
    </message>
    <message>
        <source>Link einfügen</source>
        <translation>Paste link</translation>
    </message>
    <message>
        <source>Übernimmt den Aufbau eines Links aus der Zwischenablage, ganz oder gar nicht. Tastenkürzel Strg+Umschalt+L.</source>
        <translation>Takes the apparatus of a link from the clipboard, entirely or not at all. Shortcut Ctrl+Shift+L.</translation>
    </message>
    <message>
        <source>Die Adresse der Seite für kopierte Links.</source>
        <translation>The address of the page for copied links.</translation>
    </message>
    <message>
        <source>Plattenspannung</source>
        <translation>Plate voltage</translation>
    </message>
    <message>
        <source>Elektrische Feldstärke zwischen den Platten</source>
        <translation>Electric field strength between the plates</translation>
    </message>
    <message>
        <source>Plattenspannung, bei der sich die beiden Kräfte aufheben</source>
        <translation>Plate voltage at which the two forces cancel</translation>
    </message>
    <message>
        <source>Strahl gerade durch die Platten</source>
        <translation>Beam straight through the plates</translation>
    </message>
    <message>
        <source>Spezifische Ladung e/m durch Kompensation</source>
        <translation>Specific charge e/m by compensation</translation>
    </message>
    <message>
        <source>Ablenkplatten</source>
        <translation>Deflection plates</translation>
    </message>
    <message>
        <source>Spannung an den Ablenkplatten hinter der Anode, ihre Anzeige und der Pfeil des elektrischen Felds.</source>
        <translation>The voltage on the deflection plates behind the anode, its display and the arrow of the electric field.</translation>
    </message>
    <message>
        <source>Ablenkplatten anzeigen</source>
        <translation>Show the deflection plates</translation>
    </message>
    <message>
        <source>Stellt die beiden Ablenkplatten auch bei 0 Volt in den Glaskolben. Bei einer anderen Spannung stehen sie immer darin.</source>
        <translation>Puts the two deflection plates into the bulb at 0 volts too. At any other voltage they are always in it.</translation>
    </message>
    <message>
        <source>Spannung an den Ablenkplatten (Anzeige) in Volt</source>
        <translation>Voltage on the deflection plates (display) in volts</translation>
    </message>
    <message>
        <source>Zeigt die Spannung U P zwischen den Ablenkplatten.</source>
        <translation>Shows the voltage U P between the deflection plates.</translation>
    </message>
    <message>
        <source>Spannung an den Ablenkplatten in Volt</source>
        <translation>Voltage on the deflection plates in volts</translation>
    </message>
    <message>
        <source>Von -400 bis 400 Volt. Pfeiltasten: 1 Volt, Bild auf und Bild ab: 5 Volt, Pos1 und Ende: an das eine oder andere Ende. Jede Änderung berechnet den Elektronenstrahl neu.</source>
        <translation>From -400 to 400 volts. Arrow keys: 1 volt, Page Up and Page Down: 5 volts, Home and End: to either end. Every change computes the electron beam anew.</translation>
    </message>
    <message>
        <source>Spannung an den Ablenkplatten auf null setzen</source>
        <translation>Set the voltage on the deflection plates to zero</translation>
    </message>
    <message>
        <source>Setzt die Spannung an den Ablenkplatten auf 0 Volt.</source>
        <translation>Sets the voltage on the deflection plates to 0 volts.</translation>
    </message>
    <message>
        <source>Pfeil des elektrischen Felds E anzeigen</source>
        <translation>Show the arrow of the electric field E</translation>
    </message>
    <message>
        <source>Zeigt zwischen den Ablenkplatten einen Pfeil quer über den Spalt in Richtung des elektrischen Felds, solange das Elektron zwischen ihnen ist; der Pfeil F zeigt dort die elektrische Kraft F E und die magnetische Kraft F B. Nur solange das Elektron gezeigt wird.</source>
        <translation>Shows an arrow across the gap between the deflection plates, along the electric field, while the electron is between them; there the arrow F shows the electric force F E and the magnetic force F B. Only while the electron is shown.</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Das Kelmaritor - bewegte Elektronen im Magnetfeld        </source>
        <translation>Kelmaritor – moving electrons in a magnetic field</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Drehung des Würfels</source>
        <translation>Turning the cube</translation>
    </message>
    <message>
        <source>(mithilfe der Schieberegler)</source>
        <translation>(with the sliders)</translation>
    </message>
    <message>
        <source>um die x-Achse</source>
        <translation>about the x axis</translation>
    </message>
    <message>
        <source>Grad</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>links &lt;-&gt; rechts</source>
        <translation>left &lt;-&gt; right</translation>
    </message>
    <message>
        <source>Koordinatensystem</source>
        <translation>Coordinate system</translation>
    </message>
    <message>
        <source>x-Achse</source>
        <translation>x axis</translation>
    </message>
    <message>
        <source>y-Achse</source>
        <translation>y axis</translation>
    </message>
    <message>
        <source>z-Achse</source>
        <translation>z axis</translation>
    </message>
    <message>
        <source>Würfel sichtbar</source>
        <translation>Cube visible</translation>
    </message>
    <message>
        <source>Dicke des Elektronenstrahls</source>
        <translation>Width of the electron beam</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>Volt</source>
        <translation>volts</translation>
    </message>
    <message>
        <source>B  = </source>
        <translation>B  = </translation>
    </message>
    <message>
        <source>Tesla</source>
        <translation>tesla</translation>
    </message>
    <message>
        <source>Null</source>
        <translation>Zero</translation>
    </message>
    <message>
        <source>Winkel =</source>
        <translation>Angle =</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>ENDE</source>
        <translation>EXIT</translation>
    </message>
    <message>
        <source>Kelmaritor 2026</source>
        <translation>Kelmaritor 2026</translation>
    </message>
    <message>
        <source>Messmarken</source>
        <translation>Marks</translation>
    </message>
    <message>
        <source>Messen</source>
        <translation>Measure</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>Speichern fehlgeschlagen</source>
        <translation>Saving failed</translation>
    </message>
    <message>
        <source>1×</source>
        <translation>1×</translation>
    </message>
    <message>
        <source>4×</source>
        <translation>4×</translation>
    </message>
    <message>
        <source>16×</source>
        <translation>16×</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Elektron zeigen</source>
        <translation>Show electron</translation>
    </message>
    <message>
        <source>Tempo</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>U = %1 Volt     B = %2 Tesla     Winkel = %3 Grad     um die x-Achse %4 Grad     links &lt;-&gt; rechts %5 Grad</source>
        <translation>U = %1 volts     B = %2 tesla     angle = %3 degrees     about the x axis %4 degrees     left &lt;-&gt; right %5 degrees</translation>
    </message>
    <message>
        <source>v</source>
        <translation>v</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <source>Link kopieren</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>Link einfügen</source>
        <translation>Paste link</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Der Link wurde nicht übernommen; der Aufbau bleibt, wie er war.</source>
        <translation>The link was not taken; the apparatus stays as it was.</translation>
    </message>
    <message>
        <source>Adresse der Seite für „Link kopieren“ (leer: nur der Link), z. B. https://schule.example/kelmaritor/</source>
        <translation>Address of the page for “Copy link” (empty: the link alone), e.g. https://school.example/kelmaritor/</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Die Messwerte bleiben bis zum Ende des Programms erhalten; „Als CSV speichern …“ sichert sie.</source>
        <translation>The readings stay until the program ends; “Save as CSV …” keeps them.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Zahl</source>
        <translation>“%1” is no number</translation>
    </message>
    <message>
        <source>„%1“ liegt außerhalb des Bereichs</source>
        <translation>“%1” is out of range</translation>
    </message>
    <message>
        <source>U von %1 bis %2 V</source>
        <translation>U from %1 to %2 V</translation>
    </message>
    <message>
        <source>B von %1 bis %2 T oder von %3 bis %4 mT, etwa „%5“</source>
        <translation>B from %1 to %2 T or from %3 to %4 mT, e.g. “%5”</translation>
    </message>
    <message>
        <source>Winkel von %1 bis %2 Grad</source>
        <translation>angle from %1 to %2 degrees</translation>
    </message>
    <message>
        <source>%1. Erlaubt: %2.</source>
        <translation>%1. Allowed: %2.</translation>
    </message>
    <message>
        <source>Ablenkplatten</source>
        <translation>Deflection plates</translation>
    </message>
    <message>
        <source>P</source>
        <translation>P</translation>
    </message>
    <message>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <source>     U_P = %1 Volt</source>
        <translation>     U_P = %1 volts</translation>
    </message>
</context>
<context>
    <name>MeasurementWindow</name>
    <message>
        <source>Geschwindigkeit v = √(2eU/m):</source>
        <translation>Speed v = √(2eU/m):</translation>
    </message>
    <message>
        <source>Radius r = m·v·cos φ/(e·B):</source>
        <translation>Radius r = m·v·cos φ/(e·B):</translation>
    </message>
    <message>
        <source>Umlaufzeit T = 2πm/(e·B):</source>
        <translation>Period T = 2πm/(e·B):</translation>
    </message>
    <message>
        <source>Ganghöhe v·sin φ·T:</source>
        <translation>Pitch v·sin φ·T:</translation>
    </message>
    <message>
        <source>Messung der spezifischen Ladung e/m</source>
        <translation>Measuring the specific charge e/m</translation>
    </message>
    <message>
        <source>Helmholtz-Spulenpaar</source>
        <translation>Pair of Helmholtz coils</translation>
    </message>
    <message>
        <source>%1 Windungen, R = %2 mm</source>
        <translation>%1 turns, R = %2 mm</translation>
    </message>
    <message>
        <source>Eigene Werte</source>
        <translation>Values of your own</translation>
    </message>
    <message>
        <source>Spulenpaar:</source>
        <translation>Coil pair:</translation>
    </message>
    <message>
        <source>Windungszahl n je Spule:</source>
        <translation>Turns n per coil:</translation>
    </message>
    <message>
        <source>Radius R in mm:</source>
        <translation>Radius R in mm:</translation>
    </message>
    <message>
        <source>Aktuelle Werte</source>
        <translation>Current values</translation>
    </message>
    <message>
        <source>Beschleunigungsspannung U:</source>
        <translation>Accelerating voltage U:</translation>
    </message>
    <message>
        <source>Magnetische Flussdichte B:</source>
        <translation>Magnetic flux density B:</translation>
    </message>
    <message>
        <source>Spulenstrom I:</source>
        <translation>Coil current I:</translation>
    </message>
    <message>
        <source>Durchmesser d der Bahn:</source>
        <translation>Diameter d of the path:</translation>
    </message>
    <message>
        <source>Spezifische Ladung e/m:</source>
        <translation>Specific charge e/m:</translation>
    </message>
    <message>
        <source>Messwert übernehmen</source>
        <translation>Take the reading</translation>
    </message>
    <message>
        <source>Zeile entfernen</source>
        <translation>Remove row</translation>
    </message>
    <message>
        <source>Tabelle leeren</source>
        <translation>Clear the table</translation>
    </message>
    <message>
        <source>Als CSV speichern …</source>
        <translation>Save as CSV …</translation>
    </message>
    <message>
        <source>Tabelle kopieren</source>
        <translation>Copy table</translation>
    </message>
    <message>
        <source>Messwerte</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>Ursprungsgerade</source>
        <translation>Line through the origin</translation>
    </message>
    <message>
        <source>(r·B)² in 10⁻⁹ T²m²</source>
        <translation>(r·B)² in 10⁻⁹ T²m²</translation>
    </message>
    <message>
        <source>2U in V</source>
        <translation>2U in V</translation>
    </message>
    <message>
        <source>Windungszahl „%1“ ungültig: erlaubt ist eine ganze Zahl von %2 bis %3.</source>
        <translation>Turns “%1” not valid: a whole number from %2 to %3 is allowed.</translation>
    </message>
    <message>
        <source>Radius „%1“ ungültig: erlaubt sind %2 bis %3 mm mit höchstens %4 Nachkommastellen, etwa %5.</source>
        <translation>Radius “%1” not valid: %2 to %3 mm with at most %4 decimals are allowed, such as %5.</translation>
    </message>
    <message>
        <source>Es gilt weiter n = %1, R = %2 mm.</source>
        <translation>n = %1, R = %2 mm still apply.</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
    <message>
        <source>– (kein Magnetfeld)</source>
        <translation>– (no magnetic field)</translation>
    </message>
    <message>
        <source>– (die Bahn schließt sich nicht)</source>
        <translation>– (the path does not close)</translation>
    </message>
    <message>
        <source>Noch keine Messwerte. „Messwert übernehmen“ trägt die aktuellen Werte ein.</source>
        <translation>No readings yet. “Take the reading” enters the current values.</translation>
    </message>
    <message>
        <source>Mittelwert aus %1 Messwerten: e/m = %2</source>
        <translation>Mean of %1 readings: e/m = %2</translation>
    </message>
    <message>
        <source>Mittelwert aus einem Messwert: e/m = %1</source>
        <translation>Mean of one reading: e/m = %1</translation>
    </message>
    <message>
        <source>messwerte-e-m.csv</source>
        <translation>em-readings.csv</translation>
    </message>
    <message>
        <source>Messwerte als CSV speichern</source>
        <translation>Save readings as CSV</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Speichern fehlgeschlagen</source>
        <translation>Saving failed</translation>
    </message>
    <message>
        <source>Bahn geschlossen:</source>
        <translation>Beam closed:</translation>
    </message>
    <message>
        <source>Bahnform:</source>
        <translation>Beam:</translation>
    </message>
    <message>
        <source>Steigung der Ursprungsgeraden = e/m</source>
        <translation>Slope of the line through the origin = e/m</translation>
    </message>
    <message>
        <source>Kreis (φ = 0): e/m = 8U/(B²d²)</source>
        <translation>circle (φ = 0): e/m = 8U/(B²d²)</translation>
    </message>
    <message>
        <source>Schraubenlinie (φ = %1): e/m = 8U·cos²φ/(B²d²)</source>
        <translation>helix (φ = %1): e/m = 8U·cos²φ/(B²d²)</translation>
    </message>
    <message>
        <source>2U·cos²φ in V</source>
        <translation>2U·cos²φ in V</translation>
    </message>
    <message>
        <source>, Abweichung von %1: %2 Standardfehler</source>
        <translation>, deviation from %1: %2 standard errors</translation>
    </message>
    <message>
        <source> (Standardabweichung %1)</source>
        <translation> (standard deviation %1)</translation>
    </message>
    <message>
        <source>Steigung der Ursprungsgeraden: e/m = %1</source>
        <translation>Slope of the line through the origin: e/m = %1</translation>
    </message>
    <message>
        <source>Abweichung des Mittelwerts von %1: %2 %.</source>
        <translation>Deviation of the mean from %1: %2 %.</translation>
    </message>
    <message>
        <source>Standardfehler ab zwei Messwerten.</source>
        <translation>Standard errors from two readings on.</translation>
    </message>
    <message>
        <source>Standardfehler in 10¹¹ C/kg</source>
        <translation>standard error in 10¹¹ C/kg</translation>
    </message>
    <message>
        <source>Abweichung von %1 · 10¹¹ C/kg in Standardfehlern</source>
        <translation>deviation from %1 · 10¹¹ C/kg in standard errors</translation>
    </message>
    <message>
        <source>Mittelwert</source>
        <translation>mean</translation>
    </message>
    <message>
        <source>Steigung der Ursprungsgeraden</source>
        <translation>slope of the line through the origin</translation>
    </message>
    <message>
        <source>Plattenspannung U_P:</source>
        <translation>Plate voltage U_P:</translation>
    </message>
    <message>
        <source>Feldstärke E = U_P/d_P:</source>
        <translation>Field strength E = U_P/d_P:</translation>
    </message>
    <message>
        <source>Gleichgewicht bei U_P* = v·B·d_P:</source>
        <translation>Balance at U_P* = v·B·d_P:</translation>
    </message>
    <message>
        <source>Strahl gerade durch die Platten:</source>
        <translation>Beam straight through the plates:</translation>
    </message>
    <message>
        <source>e/m = E²/(2U·B²) (Kompensation):</source>
        <translation>e/m = E²/(2U·B²) (compensation):</translation>
    </message>
    <message>
        <source>Kompensation</source>
        <translation>compensation</translation>
    </message>
    <message>
        <source>Ursprungsgerade (Kompensation)</source>
        <translation>Line through the origin (compensation)</translation>
    </message>
    <message>
        <source>Kreisbahn</source>
        <translation>circle</translation>
    </message>
    <message>
        <source>(r·B)² bzw. (2U·cos²φ·B/E)² in 10⁻⁹ T²m²</source>
        <translation>(r·B)² or (2U·cos²φ·B/E)² in 10⁻⁹ T²m²</translation>
    </message>
    <message>
        <source>(r·B)² bzw. (2U·B/E)² in 10⁻⁹ T²m²</source>
        <translation>(r·B)² or (2U·B/E)² in 10⁻⁹ T²m²</translation>
    </message>
    <message>
        <source>Methode</source>
        <translation>method</translation>
    </message>
    <message>
        <source>– (der Strahl ist abgelenkt)</source>
        <translation>– (the beam is deflected)</translation>
    </message>
    <message>
        <source>– (Ablenkplatten im Kolben)</source>
        <translation>– (deflection plates in the bulb)</translation>
    </message>
    <message>
        <source>Die Tabelle hat Messwerte, die weder gespeichert noch kopiert sind. Trotzdem leeren?</source>
        <translation>The table holds readings that were neither saved nor copied. Empty it all the same?</translation>
    </message>
    <message>
        <source>Behalten</source>
        <translation>Keep</translation>
    </message>
</context>
<context>
    <name>ReadingStore</name>
    <message>
        <source>sie ist keine Messwerttabelle dieses Programms</source>
        <translation>it is no table of readings of this program</translation>
    </message>
    <message>
        <source>sie hat die Version %1, dieses Programm liest Version %2</source>
        <translation>it has version %1, this program reads version %2</translation>
    </message>
    <message>
        <source>sie bricht in Zeile %1 ab</source>
        <translation>it breaks off in line %1</translation>
    </message>
    <message>
        <source>Zeile %1 hat nicht %2 Felder</source>
        <translation>line %1 has not %2 fields</translation>
    </message>
    <message>
        <source>Zeile %1: „%2“ ist kein Wert, den das Labor messen kann</source>
        <translation>line %1: “%2” is no value the lab can measure</translation>
    </message>
    <message>
        <source>sie hat mehr als %1 Zeilen</source>
        <translation>it has more than %1 lines</translation>
    </message>
    <message>
        <source>Die gespeicherte Messwerttabelle „%1“ wurde nicht übernommen (%2) und konnte nicht beiseitegelegt werden. Die Tabelle beginnt leer.</source>
        <translation>The kept table of readings “%1” was not taken (%2) and could not be set aside. The table starts empty.</translation>
    </message>
    <message>
        <source>Die gespeicherte Messwerttabelle wurde nicht übernommen (%1). Sie liegt jetzt unter „%2“; die Tabelle beginnt leer.</source>
        <translation>The kept table of readings was not taken (%1). It is now at “%2”; the table starts empty.</translation>
    </message>
    <message>
        <source>Der Ordner „%1“ für die Messwerttabelle konnte nicht angelegt werden.</source>
        <translation>The folder “%1” for the table of readings could not be made.</translation>
    </message>
</context>
<context>
    <name>SaveFile</name>
    <message>
        <source>Schreibfehler</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>Die Datei „%1“ konnte nicht geschrieben werden: %2.</source>
        <translation>The file “%1” could not be written: %2.</translation>
    </message>
</context>
<context>
    <name>WebLab</name>
    <message>
        <source>Öffnet die Messung von e/m: aktuelle Werte, Spulenpaar, Messwerttabelle und Diagramm. Tastenkürzel Strg+M.</source>
        <translation>Opens the measurement of e/m: current values, coil pair, table of readings and plot. Shortcut Ctrl+M.</translation>
    </message>
    <message>
        <source>Die Tabelle ist in der Zwischenablage.</source>
        <translation>The table is on the clipboard.</translation>
    </message>
    <message>
        <source>Der Browser erlaubt der Seite nicht, in die Zwischenablage zu schreiben. „Als CSV speichern …“ speichert die Tabelle als Datei.</source>
        <translation>The browser does not let the page write to the clipboard. “Save as CSV …” saves the table as a file.</translation>
    </message>
    <message>
        <source>Eine Zeile antippen zeigt ihre übrigen Spalten.</source>
        <translation>Tap a row to see its other columns.</translation>
    </message>
    <message>
        <source>Zeile %1:</source>
        <translation>Row %1:</translation>
    </message>
    <message>
        <source>Die im Browser gespeicherte Messwerttabelle wurde nicht übernommen (%1); die Tabelle beginnt leer.</source>
        <translation>The table of readings kept in the browser was not taken (%1); the table starts empty.</translation>
    </message>
</context>
<context>
    <name>WebLink</name>
    <message>
        <source>Link kopieren</source>
        <translation>Copy link</translation>
    </message>
    <message>
        <source>Kopiert die Adresse dieser Seite mit allen Einstellungen des Aufbaus. Wer sie öffnet, sieht denselben Aufbau.</source>
        <translation>Copies the address of this page with all settings of the apparatus. Whoever opens it sees the same apparatus.</translation>
    </message>
    <message>
        <source>Der Link ist kopiert.</source>
        <translation>The link has been copied.</translation>
    </message>
    <message>
        <source>Der Browser erlaubt das Kopieren hier nicht. Der Link steht im Adressfeld und kann von dort kopiert werden.</source>
        <translation>The browser does not allow copying here. The link is in the address bar and can be copied from there.</translation>
    </message>
    <message>
        <source>Der Link in der Adresse wurde nicht übernommen; der Aufbau bleibt, wie er war.</source>
        <translation>The link in the address was not taken; the apparatus stays as it was.</translation>
    </message>
    <message>
        <source>ein leeres Paar (&apos;&amp;&amp;&apos; oder &apos;&amp;&apos; an einem Ende); ein Link des Aufbaus besteht aus Paaren Schlüssel=Wert zwischen einzelnen &apos;&amp;&apos;</source>
        <translation>an empty pair (&apos;&amp;&amp;&apos;, or &apos;&amp;&apos; at an end); a setup link is key=value pairs between single &apos;&amp;&apos;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; hat kein &apos;=&apos;; ein Link des Aufbaus besteht aus Paaren Schlüssel=Wert zwischen &apos;&amp;&apos;, etwa %2</source>
        <translation>&apos;%1&apos; has no &apos;=&apos;; a setup link is key=value pairs between &apos;&amp;&apos;, e.g. %2</translation>
    </message>
    <message>
        <source>der Link ist leer; ein Link des Aufbaus besteht aus Paaren Schlüssel=Wert zwischen &apos;&amp;&apos;, etwa %1</source>
        <translation>the link is empty; a setup link is key=value pairs between &apos;&amp;&apos;, e.g. %1</translation>
    </message>
    <message>
        <source>der Schlüssel &apos;%1&apos; steht zweimal da; jeder Schlüssel darf nur einmal vorkommen</source>
        <translation>key &apos;%1&apos; is given twice; each key may appear once</translation>
    </message>
    <message>
        <source>der Link hat keine Version; ein Link des Aufbaus hat v=1, etwa %1</source>
        <translation>the link has no version; a setup link has v=1, e.g. %1</translation>
    </message>
    <message>
        <source>der Link hat die Version %1 eines neueren Kelmaritors; dieses liest Version 1 (v=1)</source>
        <translation>the link is of version %1, made by a newer Kelmaritor; this one reads version 1 (v=1)</translation>
    </message>
    <message>
        <source>v &apos;%1&apos; wird nicht angenommen; dieses Kelmaritor liest Version 1 (v=1)</source>
        <translation>v &apos;%1&apos; is not accepted; this Kelmaritor reads version 1 (v=1)</translation>
    </message>
    <message>
        <source>unbekannter Schlüssel &apos;%1&apos;; die Schlüssel sind %2</source>
        <translation>unknown key &apos;%1&apos;; the keys are %2</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; wird nicht angenommen; %1 nimmt 0 (aus) oder 1 (ein)</source>
        <translation>%1 &apos;%2&apos; is not accepted; %1 takes 0 (off) or 1 (on)</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; wird nicht angenommen; %1 nimmt %3 von %4 bis %5, schlicht geschrieben (kein &apos;+&apos;, keine führende Null)</source>
        <translation>%1 &apos;%2&apos; is not accepted; %1 takes %3 from %4 to %5, written plainly (no &apos;+&apos;, no leading zero)</translation>
    </message>
    <message>
        <source>ganze Volt</source>
        <translation>whole volts</translation>
    </message>
    <message>
        <source>Schritte von 5 Mikrotesla</source>
        <translation>steps of 5 microtesla</translation>
    </message>
    <message>
        <source>Zehntelgrad</source>
        <translation>tenths of a degree</translation>
    </message>
    <message>
        <source>ganze Grad</source>
        <translation>whole degrees</translation>
    </message>
    <message>
        <source>ganze Pixel</source>
        <translation>whole pixels</translation>
    </message>
    <message>
        <source>ganze Windungen</source>
        <translation>whole turns</translation>
    </message>
    <message>
        <source>Millimeter mit höchstens 3 Nachkommastellen</source>
        <translation>millimetres with at most 3 decimals</translation>
    </message>
    <message>
        <source>%1 &apos;%2&apos; wird nicht angenommen; %1 nimmt %3</source>
        <translation>%1 &apos;%2&apos; is not accepted; %1 takes %3</translation>
    </message>
    <message>
        <source>e (die Stelle des angehaltenen Elektrons) verlangt das gezeigte Elektron: electron=1 oder kein Schlüssel electron</source>
        <translation>e (the paused electron&apos;s sample) needs the electron shown: electron=1, or no electron key</translation>
    </message>
    <message>
        <source>1, 4 oder 16</source>
        <translation>1, 4 or 16</translation>
    </message>
    <message>
        <source>die Stelle, an der das Elektron angehalten steht</source>
        <translation>the sample where the electron stands paused</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>Ziehen mit gedrückter linker Maustaste dreht die Ansicht, ein Grad je Pixel</source>
        <translation>Dragging with the left mouse button held turns the view, one degree per pixel</translation>
    </message>
    <message>
        <source>Setzt beide Drehungen der Ansicht auf 0 Grad</source>
        <translation>Sets both turns of the view to 0 degrees</translation>
    </message>
    <message>
        <source>Bild kopieren</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>Das Bild ist in der Zwischenablage.</source>
        <translation>The picture is on the clipboard.</translation>
    </message>
    <message>
        <source>Dieser Browser lässt die Seite kein Bild in die Zwischenablage legen. „Bild speichern“ legt es als PNG-Datei ab.</source>
        <translation>This browser does not let the page put a picture on the clipboard. “Save picture” stores it as a PNG file.</translation>
    </message>
    <message>
        <source>Eine neue Fassung des Kelmaritors ist da. Bitte die Seite neu laden.</source>
        <translation>A new version of Kelmaritor is here. Please reload the page.</translation>
    </message>
    <message>
        <source>Zahl eingeben, mit Enter übernehmen</source>
        <translation>Type a number, Enter takes it</translation>
    </message>
</context>
<context>
    <name>kelmaritor::FullScreenView</name>
    <message>
        <source>Kelmaritor – Vollbild</source>
        <translation>Kelmaritor – full screen</translation>
    </message>
    <message>
        <source>U</source>
        <translation>U</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Winkel</source>
        <translation>Angle</translation>
    </message>
    <message>
        <source>U_P</source>
        <translation>U_P</translation>
    </message>
</context>
</TS>
